/*
 * Trial-reads the sound scores and the purchase catalogue, discards the results and collects the
 * error texts. Run wraps each read in Try, so one bad file does not keep the others from being
 * checked.
 */
#include "game/core/data/AuthoredFileCheck.h"

#include "engine/audio/Clip.h"
#include "engine/audio/Score.h"
#include "engine/core/Resources.h"
#include "game/core/data/GameDatabase.h"
#include "kits/iap/ProductCatalog.h"

#include <string_view>

namespace Tessarin::Corvantine::Core::Data {

namespace {
template <class Read>
void Try(std::vector<std::string>& problems, Read read) {
    try {
        read();
    } catch (const std::exception& e) {
        problems.emplace_back(e.what());
    }
}
}  // namespace

std::vector<std::string> AuthoredFileCheck::Run() {
    std::vector<std::string> problems;
    std::string_view clips = engine::audio::ClipFolder;
    // AssetPaths puts its own slash between folder and file name, so a trailing one would be
    // doubled in the paths.
    if (clips.ends_with('/')) clips.remove_suffix(1);
    // The outer Try catches a failure to list the folder, the inner one a failure in a single
    // file.
    Try(problems, [&] {
        // The score only: the sound itself is made when the clip is first played.
        for (const std::string& path : GameDatabase::AssetPaths(clips))
            Try(problems, [&] {
                const engine::Json doc = engine::Resources::ReadJson(path);
                engine::audio::Score::FromJson(engine::JsonReader(doc, engine::Resources::FileName(path)));
            });
    });
    Try(problems, [] { kits::iap::ProductCatalog::LoadDefault(); });
    return problems;
}

}  // namespace Tessarin::Corvantine::Core::Data
