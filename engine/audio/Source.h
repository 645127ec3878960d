#pragma once
// Something that plays clips: the music player or one effect of a pool. Volume changes apply at
// once to what is playing (music fades tween it every frame); clip and loop apply at the next Play.
// A Source outlived by its device does nothing.
#include "engine/audio/AudioDevice.h"

#include <memory>

namespace engine::audio {

class Source {
public:
    explicit Source(AudioDevice& device);
    ~Source();
    Source(Source&& other) noexcept;
    Source& operator=(Source&& other) noexcept;
    Source(const Source&) = delete;
    Source& operator=(const Source&) = delete;

    void SetClip(std::shared_ptr<const Clip> next) { clip = std::move(next); }
    const std::shared_ptr<const Clip>& GetClip() const { return clip; }
    void SetLoop(bool loop_) { loop = loop_; }
    bool Loop() const { return loop; }
    void SetVolume(float volume);  // clamped to 0..1
    float Volume() const;

    // Restarts the clip from its start (stopping the previous one); without a clip, nothing.
    void Play();
    // Layers a clip over whatever plays, at volume times scale (clamped 0..1); never loops.
    void PlayOneShot(std::shared_ptr<const Clip> oneShot, float volumeScale = 1);
    void Stop();  // the main clip and every one-shot
    void Pause();
    void UnPause();

    bool IsPlaying() const;  // something sounds: false when paused
    bool IsPaused() const;
    double Time() const;  // seconds into the main clip; 0 when it does not play
    SourceId Id() const;  // as the device reports it; 0 when the device is gone

private:
    AudioDevice* Device() const { return (device && deviceLife && deviceLife->alive) ? device : nullptr; }
    void Release();

    AudioDevice* device = nullptr;
    LifeToken deviceLife;
    int slot = -1;
    std::shared_ptr<const Clip> clip;
    bool loop = false;
    float volume = 1;
};

}  // namespace engine::audio
