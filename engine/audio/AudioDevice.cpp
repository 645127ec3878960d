/*
 * Keeps source state in slots and playing clips in voices, and reports each change to the backend
 * through the On... hooks. A play call resumes its slot, takes a free channel and fires OnStart;
 * Update moves the time on and sends finished voices to EndVoice, which also serves stops and is
 * where a channel becomes free. Slots and voices refer to each other by index, so entries are
 * reused in place and never erased.
 */
#include "engine/audio/AudioDevice.h"

#include "engine/core/Math.h"

#include <cmath>

namespace engine::audio {

namespace {
constexpr size_t kReservedVoices = 16;  // the usual music + effect pool, without regrowth
}

AudioDevice::AudioDevice() : life(std::make_shared<LifeBlock>()) {
    slots.reserve(kReservedVoices);
    voices.reserve(kReservedVoices);
}

// The derived backend is already destroyed here, so no voice is ended: the hooks can no longer be
// called.
AudioDevice::~AudioDevice() { life->alive = false; }

// Reuses the lowest free slot but always with a new id. With ids 1, 2, 3 open, closing slot 1 and
// opening again gives slot 1 with id 4.
int AudioDevice::OpenSlot() {
    int slot = 0;
    while (slot < static_cast<int>(slots.size()) && slots[slot].id != 0) ++slot;
    if (slot == static_cast<int>(slots.size())) slots.emplace_back();
    slots[slot] = Slot{};
    slots[slot].id = nextId++;
    return slot;
}

void AudioDevice::CloseSlot(int slot) {
    // Voices must end before the slot is freed, or they would belong to the next source that gets
    // this index.
    StopSlot(slot);
    slots[slot].id = 0;
}

// May grow voices, which invalidates any Voice reference taken earlier. The backend hears of the
// new count before OnStart uses the channel.
int AudioDevice::FreeChannel() {
    for (size_t c = 0; c < voices.size(); ++c)
        if (voices[c].sourceSlot < 0) return static_cast<int>(c);
    voices.emplace_back();
    OnChannelCount(static_cast<int>(voices.size()));
    return static_cast<int>(voices.size()) - 1;
}

int AudioDevice::StartVoice(int slot, std::shared_ptr<const Clip> clip, float scale, bool loop, bool oneShot) {
    const int channel = FreeChannel();
    Voice& v = voices[channel];
    v = Voice{slot, std::move(clip), scale, loop, oneShot, false, 0};
    OnStart(channel, v, VolumeOf(v));
    return channel;
}

void AudioDevice::EndVoice(int channel, bool ended) {
    Voice& v = voices[channel];
    // The hook runs while the voice still holds its clip and slot; both are cleared below.
    OnStop(channel, v, ended);
    Slot& s = slots[v.sourceSlot];
    // A one-shot that ends leaves the source's main clip in place.
    if (s.mainChannel == channel) s.mainChannel = -1;
    v = Voice{};
}

void AudioDevice::PlayMain(int slot, std::shared_ptr<const Clip> clip, bool loop) {
    if (!clip) return;
    // New voices start unpaused, so the slot must not stay paused. This also wakes its other
    // paused voices.
    ResumeSlot(slot);
    Slot& s = slots[slot];
    if (s.mainChannel >= 0) EndVoice(s.mainChannel, false);
    s.mainChannel = StartVoice(slot, std::move(clip), 1, loop, false);
}

void AudioDevice::PlayOneShot(int slot, std::shared_ptr<const Clip> clip, float scale) {
    if (!clip) return;
    ResumeSlot(slot);
    StartVoice(slot, std::move(clip), Clamp01(scale), false, true);
}

void AudioDevice::StopSlot(int slot) {
    for (size_t c = 0; c < voices.size(); ++c)
        if (voices[c].sourceSlot == slot) EndVoice(static_cast<int>(c), false);
    slots[slot].paused = false;
}

void AudioDevice::PauseSlot(int slot) {
    Slot& s = slots[slot];
    if (s.paused) return;
    s.paused = true;
    for (size_t c = 0; c < voices.size(); ++c) {
        Voice& v = voices[c];
        if (v.sourceSlot != slot || v.paused) continue;
        v.paused = true;
        OnPause(static_cast<int>(c), v);
    }
}

void AudioDevice::ResumeSlot(int slot) {
    Slot& s = slots[slot];
    if (!s.paused) return;
    s.paused = false;
    for (size_t c = 0; c < voices.size(); ++c) {
        Voice& v = voices[c];
        if (v.sourceSlot != slot || !v.paused) continue;
        v.paused = false;
        OnResume(static_cast<int>(c), v);
    }
}

void AudioDevice::SetSlotVolume(int slot, float volume) {
    slots[slot].volume = Clamp01(volume);
    // One-shots follow too, each with its own scale: volume 0.5 and scale 0.5 are heard at 0.25.
    for (size_t c = 0; c < voices.size(); ++c)
        if (voices[c].sourceSlot == slot) OnVolume(static_cast<int>(c), VolumeOf(voices[c]));
}

bool AudioDevice::SlotPlaying(int slot) const {
    if (slots[slot].paused) return false;
    for (const Voice& v : voices)
        if (v.sourceSlot == slot) return true;
    return false;
}

double AudioDevice::SlotTime(int slot) const {
    const int channel = slots[slot].mainChannel;
    return channel >= 0 ? voices[channel].time : 0.0;
}

bool AudioDevice::HasEnded(int channel, const Voice& voice) const {
    (void)channel;
    return voice.time >= voice.clip->length;
}

void AudioDevice::Update(float dt) {
    OnUpdate();
    // Written this way round so that a NaN dt is turned away as well as zero and negative ones.
    if (!(dt > 0)) return;
    clock += dt;
    for (size_t c = 0; c < voices.size(); ++c) {
        Voice& v = voices[c];
        if (v.sourceSlot < 0 || v.paused) continue;
        v.time += dt;
        const double length = v.clip->length;
        if (v.loop) {
            // Keeps the overshoot: a 2 s loop at 1.75 s with dt 0.5 goes on from 0.25 s. A zero
            // length is kept out because fmod by zero gives NaN.
            if (length > 0) v.time = std::fmod(v.time, length);
            else v.time = 0;
        } else if (HasEnded(static_cast<int>(c), v)) {
            EndVoice(static_cast<int>(c), true);
        } else if (v.time > length) {
            v.time = length;  // the device is a little behind the frame clock
        }
    }
}

std::vector<VoiceInfo> AudioDevice::Voices() const {
    std::vector<VoiceInfo> out;
    for (const Voice& v : voices) {
        if (v.sourceSlot < 0) continue;
        out.push_back({slots[v.sourceSlot].id, v.clip, VolumeOf(v), v.loop, v.oneShot, v.paused, v.time});
    }
    return out;
}

bool AudioDevice::IsClipPlaying(std::string_view clipName) const {
    for (const Voice& v : voices)
        if (v.sourceSlot >= 0 && !v.paused && v.clip->name == clipName) return true;
    return false;
}

size_t AudioDevice::PlayingCount() const {
    size_t n = 0;
    for (const Voice& v : voices)
        if (v.sourceSlot >= 0 && !v.paused) ++n;
    return n;
}

}  // namespace engine::audio
