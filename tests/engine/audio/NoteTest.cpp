#include "engine/audio/Note.h"

#include <gtest/gtest.h>

namespace engine::audio {
namespace {

struct NoteCase {
    const char* name;
    double hz;
};

TEST(AudioNote, NamesGiveEqualTemperedFrequencies) {
    const NoteCase cases[] = {
        {"A4", 440.0},     {"C4", 261.6256},  {"A0", 27.5},     {"C8", 4186.009}, {"F#5", 739.9888},
        {"Bb3", 233.0819}, {"A#3", 233.0819}, {"E2", 82.40689}, {"B3", 246.9417}, {"Cb4", 246.9417},
    };
    for (const auto& c : cases) {
        const auto hz = NoteFrequency(c.name);
        ASSERT_TRUE(hz.has_value()) << c.name;
        EXPECT_NEAR(*hz, c.hz, 0.001) << c.name;
    }
}

TEST(AudioNote, RestIsSilence) {
    const auto hz = NoteFrequency("rest");
    // A rest has a value, zero, while an unknown name has none.
    ASSERT_TRUE(hz.has_value());
    EXPECT_EQ(*hz, 0.0);
}

TEST(AudioNote, AnythingElseIsNotANote) {
    // Names are case-sensitive and take one accidental at most, with nothing after the octave
    // digit.
    for (const char* bad : {"", "H4", "c4", "C", "C9", "C#", "C##4", "Cx4", "4C", "rest ", "Rest", "A-1", "A44"})
        EXPECT_FALSE(NoteFrequency(bad).has_value()) << '"' << bad << '"';
}

}  // namespace
}  // namespace engine::audio
