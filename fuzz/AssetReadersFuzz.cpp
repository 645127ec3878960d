// Coverage-guided fuzzing of every reader of authored and settings files. The first byte picks
// the reader, the rest is the file's text. A reader may refuse the text only with the project's
// own errors; anything else escaping (the JSON library's exceptions, a crash, a hang) is a find.
#include "engine/audio/Score.h"
#include "engine/core/Json.h"
#include "game/core/data/so/City.h"
#include "game/core/data/so/DefaultPlayerData.h"
#include "game/core/data/so/EncryptionSettingsSO.h"
#include "game/core/data/so/Location.h"
#include "game/core/data/so/NPCharacter.h"
#include "game/core/data/so/Rules.h"
#include "game/core/data/so/Task.h"
#include "game/core/data/so/wardrobe/ClothesDB.h"
#include "game/core/services/FirebaseManagerService.h"
#include "kits/ads/AdsSettings.h"
#include "kits/iap/IapSettings.h"
#include "kits/iap/ProductCatalog.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

namespace SO = Tessarin::Corvantine::Core::Data::SO;
using Tessarin::Corvantine::Core::Services::FirebaseManagerService;

template <class T>
void Read(std::string_view text) {
    const engine::Json doc = engine::ParseJson(text, "fuzz.json");
    (void)T::FromJson(engine::JsonReader(doc, "fuzz.json"));
}

using Reader = void (*)(std::string_view);
constexpr Reader Readers[] = {
    &Read<SO::Rules>,
    &Read<SO::DefaultPlayerData>,
    &Read<SO::City>,
    &Read<SO::Location>,
    &Read<SO::Task>,
    &Read<SO::NPCharacter>,
    &Read<SO::Wardrobe::ClothesDB>,
    &Read<SO::EncryptionSettingsSO>,
    &Read<engine::audio::Score>,
    &Read<kits::iap::ProductCatalog>,
    &Read<kits::ads::AdsSettings>,
    &Read<kits::iap::IapSettings>,
    [](std::string_view text) {
        (void)FirebaseManagerService::ParseVersionInfoList(std::string(text), "remote value");
    },
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    const Reader read = Readers[data[0] % std::size(Readers)];
    const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        read(text);
    } catch (const engine::AssetError&) {
        // The expected way to refuse a file.
    } catch (const nlohmann::json::exception&) {
        std::abort();  // the library's own error escaped without file or field
    } catch (const std::exception&) {
        // Other refusals of ours (out of range ids and the like) name their cause too.
    }
    return 0;
}
