#pragma once
// Turns a clip description into samples. Deterministic: no clocks, no global random state.
// Each note releases inside its own length, so a clip loops without a click at the seam.
#include "engine/audio/Clip.h"
#include "engine/audio/Score.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine::audio {

// Frames the score lasts, known without synthesising it.
size_t FramesOf(const Score& score);
// The interleaved 16-bit PCM of the score.
std::vector<int16_t> SynthesizeSamples(const Score& score);
// A clip with its samples made now.
Clip Synthesize(const Score& score, std::string name);

}  // namespace engine::audio
