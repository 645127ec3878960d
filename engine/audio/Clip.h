#pragma once
// Read first: clips are not sound files. Each is a short note list under assets/audio/clips/
// that is synthesised into 16-bit PCM at load, the same samples every time.
// LoadClip("sfx_tap") reads assets/audio/clips/sfx_tap.json once and caches the result.
#include "engine/core/Json.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

struct Clip {
    static constexpr int SampleRate = 44100;

    std::string name;
    int channels = 2;               // 1 mono, 2 stereo (interleaved left, right)
    double length = 0;              // seconds
    std::vector<int16_t> samples;   // frames * channels

    size_t Frames() const { return channels > 0 ? samples.size() / static_cast<size_t>(channels) : 0; }

    // Parses and synthesises; the clip is named for its file ("audio/clips/sfx_tap.json" -> "sfx_tap").
    static Clip FromJson(const JsonReader& reader);
};

// The folder under the asset root that holds clip files.
inline constexpr const char* ClipFolder = "audio/clips/";

// Loads (once) and returns the named clip. A bad name, a missing file or a malformed field
// throws an AssetError naming the file and the field.
std::shared_ptr<const Clip> LoadClip(const std::string& name);

}  // namespace engine::audio
