#pragma once
// Note names as authors write them: a letter A-G, an optional '#' or 'b', an octave 0-8
// ("C4", "F#5", "Bb3"). "rest" is silence. Equal temperament with A4 = 440 Hz.
#include <optional>
#include <string_view>

namespace engine::audio {

// Frequency in Hz; 0 for "rest"; nothing when the text is not a note name.
std::optional<double> NoteFrequency(std::string_view name);

}  // namespace engine::audio
