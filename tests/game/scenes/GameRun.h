#pragma once
// The whole game booted headless, for tests of the scenes a player walks through.
#include "game/GameBoot.h"
#include "game/core/data/serializables/PlayerData.h"
#include "game/core/data/so/EncryptionSettingsSO.h"
#include "game/core/services/DebugHUD.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/services/SaveNotice.h"
#include "game/core/system/GameInstance.h"
#include "game/core/utilities/SaveCipher.h"
#include "tests/support/TestEngine.h"

#include <fstream>
#include <sstream>

namespace game_run {

inline Tessarin::Corvantine::Core::Services::PlayerDataManager& Player() {
    return *Tessarin::Corvantine::Core::System::GameInstance::Instance()
                ->Get<Tessarin::Corvantine::Core::Services::PlayerDataManager>();
}

// Boots "Main" and runs until the player record is ready and `scene` is loaded.
inline bool BootTo(testing_support::TestEngine& eng, const std::string& scene = "Game") {
    Tessarin::Corvantine::Boot(*eng);
    return eng.Until([&] {
        auto* app = Tessarin::Corvantine::Core::System::GameInstance::Instance();
        return app && app->Get<Tessarin::Corvantine::Core::Services::PlayerDataManager>() &&
               app->Get<Tessarin::Corvantine::Core::Services::PlayerDataManager>()->IsReady() &&
               eng->Scenes().Find(scene);
    });
}

// Screenshots show the screen as a player sees it, without the developer's stats.
inline void HideDebugStats(testing_support::TestEngine& eng) {
    using namespace Tessarin::Corvantine::Core::Services;
    if (auto* o = eng.Find("DebugHUD"))
        if (auto* hud = o->GetComponent<DebugHUD>()) hud->debugOptions = DebugOptions::ShowLogs;
}

// What the notice of failed saves tells the player while it shows; empty while it is hidden.
inline std::string SaveNoticeText(testing_support::TestEngine& eng) {
    auto* canvas = eng.Find("Save Notice Canvas");
    auto* notice = canvas ? canvas->GetComponent<Tessarin::Corvantine::Core::Services::SaveNotice>() : nullptr;
    if (!notice || !notice->Showing() || !notice->label) return {};
    return notice->label->text;
}

// The player record as saved in the data folder.
inline Tessarin::Corvantine::Core::Data::Serializables::PlayerData SavedRecord(const std::filesystem::path& dataDir) {
    using namespace Tessarin::Corvantine::Core;
    const auto file = dataDir / "Saves" / "player.json";
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    const auto settings = Data::SO::EncryptionSettingsSO::LoadAsset();
    const std::string json =
        settings.UseEncryption ? Utilities::SaveCipher::Decrypt(text.str(), settings.EncryptionKey) : text.str();
    return Data::Serializables::PlayerData::FromJsonText(json, file.string());
}

}  // namespace game_run
