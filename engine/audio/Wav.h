#pragma once
// A clip as a RIFF/WAVE file in memory (16-bit PCM). The mixer backend loads clips this way so
// SDL converts them to whatever format the device opened with; also handy to listen to a clip.
#include "engine/audio/Clip.h"

#include <cstdint>
#include <vector>

namespace engine::audio {

std::vector<uint8_t> EncodeWav(const Clip& clip);

}  // namespace engine::audio
