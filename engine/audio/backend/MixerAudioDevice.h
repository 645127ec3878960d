#pragma once
// SDL2_mixer backend: one mixer channel per voice, clips turned into mixer chunks on first play.
// SDL stays inside this folder; the header shows none of it.
#include "engine/audio/AudioDevice.h"

#include <future>
#include <map>
#include <memory>
#include <string>

namespace engine::audio {

class MixerAudioDevice final : public AudioDevice {
public:
    // Opens the audio device; null with the reason when there is none (headless, CI) or when
    // another mixer device is already open.
    static std::unique_ptr<MixerAudioDevice> Open(std::string& whyNot);
    ~MixerAudioDevice() override;

    DeviceKind Kind() const override { return DeviceKind::Mixer; }

protected:
    void OnChannelCount(int count) override;
    void OnStart(int channel, const Voice& voice, float volume) override;
    void OnStop(int channel, const Voice& voice, bool ended) override;
    void OnPause(int channel, const Voice& voice) override;
    void OnResume(int channel, const Voice& voice) override;
    void OnVolume(int channel, float volume) override;
    bool HasEnded(int channel, const Voice& voice) const override;
    void OnUpdate() override;

private:
    MixerAudioDevice();
    struct ChunkEntry;
    void* ChunkFor(const std::shared_ptr<const Clip>& clip);  // a Mix_Chunk, or null
    // volume < 0: keep the channel's volume.
    void StartChannel(int channel, const std::shared_ptr<const Clip>& clip, bool loop, float volume);

    static constexpr double kMakeAtOnceSeconds = 2;
    struct Pending {
        std::shared_ptr<const Clip> clip;
        bool loop = false;
        bool paused = false;
    };
    std::map<int, Pending> pending;                    // channels waiting for their clip's samples
    std::map<const Clip*, std::future<void>> workers;  // clips being made

    std::map<const Clip*, std::unique_ptr<ChunkEntry>> chunks;
    int allocatedChannels = 0;
};

}  // namespace engine::audio
