/*
 * Forwards playback calls to one slot of an AudioDevice, opened on construction and closed on
 * destruction. Device() checks the shared life token before each use of the raw pointer, so calls
 * after the device is gone do nothing and queries answer false or 0. Clip, loop and volume are
 * kept here; Play hands over the first two, SetVolume passes its value on at once.
 */
#include "engine/audio/Source.h"

#include "engine/core/Math.h"

#include <utility>

namespace engine::audio {

Source::Source(AudioDevice& device_) : device(&device_), deviceLife(device_.Life()), slot(device_.OpenSlot()) {}

Source::~Source() { Release(); }

// Leaves the other source with no device and slot -1, so its destructor does not close the slot
// that now belongs here.
Source::Source(Source&& other) noexcept
    : device(std::exchange(other.device, nullptr)),
      deviceLife(std::move(other.deviceLife)),
      slot(std::exchange(other.slot, -1)),
      clip(std::move(other.clip)),
      loop(other.loop),
      volume(other.volume) {}

Source& Source::operator=(Source&& other) noexcept {
    if (this != &other) {
        // Closes the slot held so far before taking the other's; otherwise it would stay open with
        // no owner.
        Release();
        device = std::exchange(other.device, nullptr);
        deviceLife = std::move(other.deviceLife);
        slot = std::exchange(other.slot, -1);
        clip = std::move(other.clip);
        loop = other.loop;
        volume = other.volume;
    }
    return *this;
}

void Source::Release() {
    if (AudioDevice* d = Device(); d && slot >= 0) d->CloseSlot(slot);
    device = nullptr;
    deviceLife.reset();
    slot = -1;
}

void Source::SetVolume(float v) {
    volume = Clamp01(v);
    if (AudioDevice* d = Device()) d->SetSlotVolume(slot, volume);
}

float Source::Volume() const { return volume; }

void Source::Play() {
    if (AudioDevice* d = Device()) d->PlayMain(slot, clip, loop);
}

void Source::PlayOneShot(std::shared_ptr<const Clip> oneShot, float volumeScale) {
    if (AudioDevice* d = Device()) d->PlayOneShot(slot, std::move(oneShot), volumeScale);
}

void Source::Stop() {
    if (AudioDevice* d = Device()) d->StopSlot(slot);
}

void Source::Pause() {
    if (AudioDevice* d = Device()) d->PauseSlot(slot);
}

void Source::UnPause() {
    if (AudioDevice* d = Device()) d->ResumeSlot(slot);
}

bool Source::IsPlaying() const {
    const AudioDevice* d = Device();
    return d && d->SlotPlaying(slot);
}

bool Source::IsPaused() const {
    const AudioDevice* d = Device();
    return d && d->SlotPaused(slot);
}

double Source::Time() const {
    const AudioDevice* d = Device();
    return d ? d->SlotTime(slot) : 0.0;
}

SourceId Source::Id() const {
    const AudioDevice* d = Device();
    return d ? d->IdOfSlot(slot) : 0;
}

}  // namespace engine::audio
