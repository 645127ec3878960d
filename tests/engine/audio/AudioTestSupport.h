/*
 * Builds clips straight from JSON text, measures their level, and points the asset root at a
 * private folder for tests that go through the loader. ScratchAssets has to exist before a clip is
 * written or loaded by name, since its constructor makes the folder and switches the root.
 */
#pragma once
// Clip fixtures for the audio tests: clips parsed from JSON text, and a scratch asset root.
#include "engine/audio/Clip.h"
#include "engine/core/Resources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

namespace engine::audio::test {

// The path is not opened here: it labels parse errors and gives the clip its name, so
// "audio/clips/tone.json" yields "tone".
inline Clip ClipFromText(const std::string& json, const std::string& file = "audio/clips/test.json") {
    const Json doc = ParseJson(json, file);
    return Clip::FromJson(JsonReader(doc, file));
}

inline std::shared_ptr<const Clip> SharedClip(const std::string& json, const std::string& file) {
    return std::make_shared<const Clip>(ClipFromText(json, file));
}

// Root-mean-square level of frames [first, last) of one channel, 0..1.
inline double Rms(const Clip& clip, size_t first, size_t last, int channel = 0) {
    double sum = 0;
    for (size_t f = first; f < last; ++f) {
        // Samples are interleaved, so frame f of a stereo clip starts at index 2f.
        const double s = clip.Samples()[f * clip.channels + channel] / 32768.0;
        sum += s * s;
    }
    // An empty range gives 0 instead of dividing by zero.
    return last > first ? std::sqrt(sum / static_cast<double>(last - first)) : 0.0;
}

// A fresh asset root for one test; the real root comes back afterwards.
class ScratchAssets {
public:
    ScratchAssets() : previous(Resources::Root()) {
        const char* env = std::getenv("CORVANTINE_TEST_TMP");
        const std::filesystem::path base = env ? std::filesystem::path(env) : std::filesystem::temp_directory_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name and process id keep parallel runs apart. The test info is null outside a
        // running test, so construct this inside one.
        root = base / ("audio-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                       std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / ClipFolder);
        Resources::SetRoot(root);
    }
    ~ScratchAssets() {
        Resources::SetRoot(previous);
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(root, ignored);
    }
    ScratchAssets(const ScratchAssets&) = delete;
    ScratchAssets& operator=(const ScratchAssets&) = delete;

    void WriteClip(const std::string& name, const std::string& text) const {
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // a load follows.
        std::ofstream(root / ClipFolder / (name + ".json"), std::ios::binary) << text;
    }

private:
    std::filesystem::path previous;
    std::filesystem::path root;
};

}  // namespace engine::audio::test
