#pragma once
// Read first: clips are not sound files. Each is a short note list under assets/audio/clips/
// that is synthesised into 16-bit PCM, the same samples every time. Loading reads the score and
// knows the clip's length at once; the samples are made the first time something asks for them
// (a device that plays nothing, headless or in tests, never does), once, from any thread.
// LoadClip("sfx_tap") reads assets/audio/clips/sfx_tap.json once and caches the result.
#include "engine/core/Json.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine::audio {

struct Score;

struct Clip {
    static constexpr int SampleRate = 44100;

    std::string name;
    int channels = 2;   // 1 mono, 2 stereo (interleaved left, right)
    double length = 0;  // seconds

    // frames * channels; synthesised on the first call (which then takes the time).
    const std::vector<int16_t>& Samples() const;
    // The same samples, kept alive by the holder after the clip is gone (a mixer chunk plays them).
    std::shared_ptr<const std::vector<int16_t>> SharedSamples() const;
    bool SamplesReady() const;  // Samples() would return at once
    size_t Frames() const;      // known without the samples

    // Parses the score; the clip is named for its file ("audio/clips/sfx_tap.json" -> "sfx_tap").
    static Clip FromJson(const JsonReader& reader);
    // A clip whose samples are made from `score` when first asked.
    static Clip FromScore(Score score, std::string name);
    static Clip FromSamples(std::string name, int channels, std::vector<int16_t> samples);

private:
    struct Pcm;
    std::shared_ptr<Pcm> pcm;  // shared by copies, so a copy never synthesises twice
};

// The folder under the asset root that holds clip files.
inline constexpr const char* ClipFolder = "audio/clips/";

// Loads (once) and returns the named clip. A bad name, a missing file or a malformed field
// throws an AssetError naming the file and the field.
std::shared_ptr<const Clip> LoadClip(const std::string& name);

}  // namespace engine::audio
