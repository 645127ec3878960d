#include "engine/audio/Clip.h"

#include "engine/audio/Score.h"
#include "engine/audio/Synth.h"
#include "engine/core/Resources.h"

#include <algorithm>
#include <filesystem>

namespace engine::audio {

namespace {
// Names come from other assets; keep them inside the clip folder.
bool IsClipName(const std::string& name) {
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
    });
}
}  // namespace

Clip Clip::FromJson(const JsonReader& reader) {
    const Score score = Score::FromJson(reader);
    return Synthesize(score, std::filesystem::path(reader.File()).stem().string());
}

std::shared_ptr<const Clip> LoadClip(const std::string& name) {
    if (!IsClipName(name))
        throw AssetError(Resources::FileName(ClipFolder + name), "",
                         "\"" + name + "\" is not a clip name (letters, digits, '_' and '-' only)");
    return Resources::Load<Clip>(ClipFolder + name);
}

}  // namespace engine::audio
