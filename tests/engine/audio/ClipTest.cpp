#include "engine/audio/Clip.h"
#include "engine/core/Resources.h"

#include "AudioTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace engine::audio {
namespace {

using test::ClipFromText;
using test::Rms;

// Upward zero crossings of the left channel in frames [first, last): the tone's frequency per second.
int UpCrossings(const Clip& clip, size_t first, size_t last) {
    int n = 0;
    // Starts one frame in because each step looks back at the frame before. A crossing needs a
    // negative sample followed by one at or above zero, so silence counts none.
    for (size_t f = first + 1; f < last; ++f)
        if (clip.Samples()[(f - 1) * clip.channels] < 0 && clip.Samples()[f * clip.channels] >= 0) ++n;
    return n;
}

TEST(AudioClip, NoteListBecomesPcmOfItsLength) {
    // 120 bpm: a beat is half a second. One second of A4, then half a second of rest.
    const Clip clip = ClipFromText(R"({"tempo": 120, "wave": "sine",
        "envelope": {"attack": 0.01, "decay": 0, "sustain": 1, "release": 0.01},
        "notes": [["A4", 2], ["rest", 1]]})",
                                   "audio/clips/tone.json");
    EXPECT_EQ(clip.name, "tone");
    EXPECT_EQ(clip.channels, 2);
    EXPECT_DOUBLE_EQ(clip.length, 1.5);
    EXPECT_EQ(clip.Frames(), 66150u);
    EXPECT_EQ(clip.Samples().size(), 66150u * 2);

    EXPECT_GT(Rms(clip, 0, 44100), 0.5);      // a full-level sine is ~0.707
    EXPECT_EQ(Rms(clip, 44100, 66150), 0.0);  // the rest is silent
    EXPECT_NEAR(UpCrossings(clip, 0, 44100), 440, 2);
    EXPECT_NEAR(Rms(clip, 0, 44100, 0), Rms(clip, 0, 44100, 1), 1e-9);  // centred
}

// The noise voice is the one that could differ between runs. The two clips are parsed separately,
// so equal samples mean that synthesis repeated itself, not that a buffer was shared.
TEST(AudioClip, SynthesisIsDeterministic) {
    const std::string text = R"({"tempo": 300, "channels": 1, "voices": [
        {"wave": "noise", "notes": [["C7", 1], ["G6", 1]]},
        {"wave": "saw", "notes": [{"pitch": "C3", "beats": 2, "slide": "C4"}]}]})";
    const Clip a = ClipFromText(text);
    const Clip b = ClipFromText(text);
    EXPECT_EQ(a.Samples(), b.Samples());
    // Two silent buffers would also compare equal, so the clip must be audible too.
    EXPECT_GT(Rms(a, 0, a.Frames()), 0.05);
}

TEST(AudioClip, VoicesMixPanAndTheLongestSetsTheLength) {
    const Clip clip = ClipFromText(R"({"tempo": 60, "voices": [
        {"pan": -1, "notes": [["C4", 1]]},
        {"pan": -1, "wave": "triangle", "repeat": 3, "notes": [["E4", 0.5], ["rest", 0.5]]}]})");
    EXPECT_DOUBLE_EQ(clip.length, 3.0);
    EXPECT_GT(Rms(clip, 0, clip.Frames(), 0), 0.1);
    EXPECT_EQ(Rms(clip, 0, clip.Frames(), 1), 0.0);           // hard left
    EXPECT_GT(Rms(clip, 2 * 44100, 2 * 44100 + 22050), 0.1);  // the third repeat still sounds
}

TEST(AudioClip, NotesFadeOutInsideTheirLength) {
    // Loops rely on this: no sample jumps at the seam or between notes.
    const Clip clip = ClipFromText(R"({"tempo": 120, "channels": 1, "wave": "square",
        "envelope": {"attack": 0.005, "release": 0.02}, "notes": [["C5", 1], ["G5", 1]]})");
    // A square wave has no quiet phase of its own, so a low first or last sample can come from the
    // envelope alone.
    EXPECT_LT(std::abs(clip.Samples().front()), 400);
    EXPECT_LT(std::abs(clip.Samples().back()), 400);
    // One beat at 120 bpm is 22050 frames, which makes 22049 the last frame of C5.
    EXPECT_LT(std::abs(clip.Samples()[22049]), 400);  // end of the first note
}

TEST(AudioClip, ClipsAreSaturatedNotWrapped) {
    // Three full-level square waves add up past full scale: they must clip, never wrap around.
    const Clip clip = ClipFromText(R"({"tempo": 60, "channels": 1, "wave": "square",
        "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0},
        "voices": [{"notes": [["A3", 1]]}, {"notes": [["A3", 1]]}, {"notes": [["A3", 1]]}]})");
    // Frame 10 lies in the positive half of all three waves, which run in phase at 220 Hz.
    EXPECT_EQ(clip.Samples()[10], 32767);
    // Integer division gives 44100 / 220 / 2 = 100 frames for half a period, so frame 160 is well
    // inside the negative half. The floor is -32767, symmetric with the ceiling, not the int16_t
    // minimum.
    EXPECT_EQ(clip.Samples()[44100 / 220 / 2 + 60], -32767);
}

// A clip text that must be refused, with the field path the error has to report. An empty path
// means the error names the file but no field.
struct BadClip {
    const char* json;
    const char* field;
};

// Paths join object keys with dots and count array entries from zero: "notes[1][0]" is the pitch
// of the second note, and "voices[1].pan" belongs to the second voice.
TEST(AudioClip, MalformedFilesNameTheFileAndTheField) {
    const BadClip cases[] = {
        {R"({"notes": [["C4", 1]]})", "tempo"},
        {R"({"tempo": 0, "notes": [["C4", 1]]})", "tempo"},
        {R"({"tempo": "fast", "notes": [["C4", 1]]})", "tempo"},
        {R"({"tempo": 1, "notes": [["C4", 1000]]})", "tempo"},  // 16 hours of sound
        {R"({"tempo": 90, "channels": 3, "notes": [["C4", 1]]})", "channels"},
        {R"({"tempo": 90, "wave": "sinus", "notes": [["C4", 1]]})", "wave"},
        {R"({"tempo": 90, "envelope": {"sustain": 2}, "notes": [["C4", 1]]})", "envelope.sustain"},
        {R"({"tempo": 90, "envelope": {"attack": -1}, "notes": [["C4", 1]]})", "envelope.attack"},
        {R"({"tempo": 90, "notes": [["C4", 1], ["H4", 1]]})", "notes[1][0]"},
        {R"({"tempo": 90, "notes": [["C4", 0]]})", "notes[0][1]"},
        {R"({"tempo": 90, "notes": [["C4", 1, 1.5]]})", "notes[0][2]"},
        {R"({"tempo": 90, "notes": [["C4"]]})", "notes[0]"},
        {R"({"tempo": 90, "notes": [42]})", "notes[0]"},
        {R"({"tempo": 90, "notes": []})", "notes"},
        {R"({"tempo": 90})", ""},
        {R"({"tempo": 90, "notes": [["C4", 1]], "voices": []})", ""},
        {R"({"tempo": 90, "voices": [{"notes": [["C4", 1]]}, {"pan": 2, "notes": [["C4", 1]]}]})", "voices[1].pan"},
        {R"({"tempo": 90, "voices": [{"notes": [{"pitch": "C4"}]}]})", "voices[0].notes[0].beats"},
        {R"({"tempo": 90, "voices": [{"notes": [{"pitch": "C4", "beats": 1, "slide": "Q"}]}]})",
         "voices[0].notes[0].slide"},
        {R"({"tempo": 90, "voices": [{"repeat": 0, "notes": [["C4", 1]]}]})", "voices[0].repeat"},
    };
    for (const auto& c : cases) {
        try {
            ClipFromText(c.json, "audio/clips/broken.json");
            // Reached when the parser did not throw. The failure is not fatal, so the remaining
            // cases still run; an exception of another type would leave the loop and end the test.
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const AssetError& e) {
            EXPECT_EQ(e.File(), "audio/clips/broken.json") << c.json;
            EXPECT_EQ(e.Field(), c.field) << c.json << "\n  " << e.what();
            EXPECT_NE(std::string(e.what()).find("audio/clips/broken.json"), std::string::npos);
        }
    }
}

// Sine notes turn a rotation instead of calling sin per sample: over a long note it must not
// drift from the true tone.
TEST(AudioClip, LongSineNotesStayOnTheTrueTone) {
    const Clip clip = ClipFromText(R"({"tempo": 6, "channels": 1, "wave": "sine",
        "envelope": {"attack": 0, "decay": 0, "sustain": 1, "release": 0}, "notes": [["A4", 1]]})");
    ASSERT_EQ(clip.Frames(), 441000u);  // ten seconds
    int worst = 0;
    for (size_t f = 0; f < clip.Frames(); f += 97) {
        const double expected =
            std::sin(2 * 3.14159265358979323846 * 440.0 * static_cast<double>(f) / Clip::SampleRate);
        worst = std::max(worst, std::abs(clip.Samples()[f] - static_cast<int>(std::lround(expected * 32767))));
    }
    EXPECT_LE(worst, 1);
}

// Loading knows the length; the samples wait until something asks, then are made once, even
// when several threads ask together.
TEST(AudioClip, SamplesAreMadeOnFirstUseOnlyOnce) {
    const Clip clip = ClipFromText(R"({"tempo": 120, "notes": [["C4", 2], ["E4", 2]]})");
    EXPECT_DOUBLE_EQ(clip.length, 2.0);
    EXPECT_EQ(clip.Frames(), 88200u);
    // Must come before the first call to Samples(), which would make the buffer; reading the
    // length and frame count above has not done so.
    EXPECT_FALSE(clip.SamplesReady());
    const std::vector<int16_t>* seen[4] = {};
    std::vector<std::thread> threads;
    // Each thread captures a reference to its own slot of the array, so no two threads write to
    // the same pointer.
    for (auto*& s : seen) threads.emplace_back([&clip, &s] { s = &clip.Samples(); });
    // Joining first makes the slots safe to read below.
    for (auto& t : threads) t.join();
    EXPECT_TRUE(clip.SamplesReady());
    // Equal addresses, not just equal contents, show that the four threads got one buffer.
    for (const auto* s : seen) EXPECT_EQ(s, seen[0]);
    EXPECT_EQ(seen[0]->size(), 88200u * 2);
    // A copy shares the samples already made instead of synthesising them again.
    const Clip copy = clip;
    EXPECT_EQ(&copy.Samples(), seen[0]);
}

TEST(AudioClip, LoadClipReadsTheClipFolderOnce) {
    const test::ScratchAssets assets;
    assets.WriteClip("beep", R"({"tempo": 120, "notes": [["C5", 1]]})");
    const auto first = LoadClip("beep");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->name, "beep");
    EXPECT_DOUBLE_EQ(first->length, 0.5);
    // This compares pointers: while the first clip is still held, a second load hands back the
    // same object.
    EXPECT_EQ(LoadClip("beep"), first);
}

TEST(AudioClip, LoadClipErrorsNameTheFile) {
    const test::ScratchAssets assets;
    // The text breaks off after a comma, so it fails as JSON before a field can be named. The
    // "wrong" clip below parses, and fails later on the type of its beats.
    assets.WriteClip("broken", R"({"tempo": 120, "notes": [["C5", 1],)");
    assets.WriteClip("wrong", R"({"tempo": 120, "notes": [["C5", "long"]]})");
    // Folds the outcome into one string, "file | field" for an AssetError or "loaded" for success,
    // so that each case is a single comparison.
    const auto fileOf = [](const std::string& name) {
        try {
            LoadClip(name);
        } catch (const AssetError& e) {
            return e.File() + " | " + e.Field();
        }
        return std::string("loaded");
    };
    EXPECT_EQ(fileOf("missing"), "audio/clips/missing.json | ");
    EXPECT_EQ(fileOf("broken"), "audio/clips/broken.json | ");
    EXPECT_EQ(fileOf("wrong"), "audio/clips/wrong.json | notes[0][1]");
    // Names come from other assets: they may not reach outside the clip folder.
    EXPECT_NE(fileOf("../../rules/Rules"), "loaded");
    EXPECT_NE(fileOf(""), "loaded");
}

// The clips the game ships with.
TEST(AudioClip, AuthoredClipsLoadAndSound) {
    // Accepted range of length in seconds for one clip, and whether its ends must meet quietly.
    struct Authored {
        const char* name;
        double minSeconds, maxSeconds;
        bool loops;
    };
    const Authored clips[] = {
        {"music_map", 4, 30, true},      {"music_apartment", 4, 30, true}, {"music_cafe", 4, 30, true},
        {"music_gym", 4, 30, true},      {"music_market", 4, 30, true},    {"music_studio", 4, 30, true},
        {"music_boutique", 4, 30, true}, {"music_salon", 4, 30, true},     {"music_live", 4, 30, true},
        {"sfx_tap", 0.02, 0.3, false},   {"sfx_coin", 0.1, 1, false},      {"sfx_typing", 0.01, 0.2, false},
        {"sfx_levelup", 0.3, 2, false},  {"sfx_whoosh", 0.1, 1, false},    {"sfx_error", 0.1, 1, false},
    };
    for (const auto& a : clips) {
        SCOPED_TRACE(a.name);
        std::shared_ptr<const Clip> clip;
        // Fatal on purpose: after a throw the pointer would still be null and the checks below
        // would dereference it.
        ASSERT_NO_THROW(clip = LoadClip(a.name));
        EXPECT_EQ(clip->name, a.name);
        EXPECT_GE(clip->length, a.minSeconds);
        EXPECT_LE(clip->length, a.maxSeconds);
        EXPECT_GT(Rms(*clip, 0, clip->Frames()), 0.02);
        EXPECT_LT(Rms(*clip, 0, clip->Frames()), 0.6);  // headroom: no wall of clipping
        if (a.loops) {
            // Seamless loop: both ends near silence.
            for (int ch = 0; ch < clip->channels; ++ch) {
                EXPECT_LT(std::abs(clip->Samples()[ch]), 600);
                // Index size - channels + ch is channel ch of the last frame; in stereo, the last
                // two samples.
                EXPECT_LT(std::abs(clip->Samples()[clip->Samples().size() - clip->channels + ch]), 600);
            }
        }
    }
}

}  // namespace
}  // namespace engine::audio
