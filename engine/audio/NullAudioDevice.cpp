/*
 * Turns each playback hook into a PlayRecord appended to one history; the record holds its own
 * copy of the clip's name.
 */
#include "engine/audio/NullAudioDevice.h"

namespace engine::audio {

void NullAudioDevice::Record(PlayEvent event, const Voice& voice, float volume) {
    history.push_back({event, voice.clip->name, IdOfSlot(voice.sourceSlot), volume, voice.loop, voice.oneShot, Now()});
}

void NullAudioDevice::OnStart(int, const Voice& voice, float volume) { Record(PlayEvent::Play, voice, volume); }

void NullAudioDevice::OnStop(int, const Voice& voice, bool ended) {
    // The hook is given no volume, so the heard one is worked out from the voice.
    Record(ended ? PlayEvent::End : PlayEvent::Stop, voice, VolumeOf(voice));
}

void NullAudioDevice::OnPause(int, const Voice& voice) { Record(PlayEvent::Pause, voice, VolumeOf(voice)); }

void NullAudioDevice::OnResume(int, const Voice& voice) { Record(PlayEvent::Resume, voice, VolumeOf(voice)); }

}  // namespace engine::audio
