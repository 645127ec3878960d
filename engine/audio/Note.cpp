/*
 * Turns a note name into hertz, tuned to A4 = 440; "rest" gives 0, while a malformed name gives
 * nullopt.
 */
#include "engine/audio/Note.h"

#include <cmath>

namespace engine::audio {

namespace {
// Semitones above C within an octave, indexed by letter - 'A'.
constexpr int kLetterSemitone[7] = {9, 11, 0, 2, 4, 5, 7};
}  // namespace

std::optional<double> NoteFrequency(std::string_view name) {
    if (name == "rest") return 0.0;
    if (name.size() < 2 || name.size() > 3) return std::nullopt;
    const char letter = name[0];
    if (letter < 'A' || letter > 'G') return std::nullopt;
    int semitone = kLetterSemitone[letter - 'A'];
    size_t at = 1;
    if (name[at] == '#') {
        ++semitone;
        ++at;
    } else if (name[at] == 'b') {
        // May go to -1, which is still right: Cb4 becomes 59, the same as B3.
        --semitone;
        ++at;
    }
    // The length is compared first, so "A#" fails before a character past its end is read.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return std::nullopt;
    const int octave = name[at] - '0';
    // MIDI numbering: C4 = 60, A4 = 69.
    const int midi = (octave + 1) * 12 + semitone;
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

}  // namespace engine::audio
