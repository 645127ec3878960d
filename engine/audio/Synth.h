#pragma once
// Turns a clip description into samples. Deterministic: no clocks, no global random state.
// Each note releases inside its own length, so a clip loops without a click at the seam.
#include "engine/audio/Clip.h"
#include "engine/audio/Score.h"

#include <string>

namespace engine::audio {

Clip Synthesize(const Score& score, std::string name);

}  // namespace engine::audio
