/*
 * Picks the audio backend: silent on request, otherwise the mixer, with a logged fall back to
 * silence when that cannot open, so the caller gets a device either way.
 */
#include "engine/audio/AudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/backend/MixerAudioDevice.h"
#include "engine/core/Log.h"

namespace engine::audio {

std::unique_ptr<AudioDevice> CreateAudioDevice(bool preferReal) {
    if (!preferReal) return std::make_unique<NullAudioDevice>();
    std::string whyNot;
    if (auto mixer = MixerAudioDevice::Open(whyNot)) return mixer;
    Log::Info("audio: no sound device (" + whyNot + "); playing silently");
    return std::make_unique<NullAudioDevice>();
}

}  // namespace engine::audio
