#pragma once
// Read first: a Source is a handle; the device keeps every source's state and plays its voices.
// A voice is one clip playing on one channel: a source's main clip, or a one-shot layered on it.
// The bookkeeping (volumes, loops, pause, time, endings) lives here once; a backend only turns
// voice events into sound (SDL2_mixer) or into a record (the null backend).
// Game thread only. Call Update(dt) every frame: it advances time and ends finished clips.
#include "engine/audio/Clip.h"
#include "engine/core/Object.h"

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace engine::audio {

enum class DeviceKind { Mixer, Null };

using SourceId = uint32_t;  // unique over the device's life; 0 is no source

// One voice as it plays now (tests, debug overlay).
struct VoiceInfo {
    SourceId source = 0;
    std::shared_ptr<const Clip> clip;
    float volume = 0;  // what is heard: source volume times the one-shot scale
    bool loop = false;
    bool oneShot = false;
    bool paused = false;
    double time = 0;  // seconds into the clip
};

class AudioDevice {
public:
    virtual ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    virtual DeviceKind Kind() const = 0;

    // Advances playing voices by dt seconds; non-looping clips end once past their length.
    void Update(float dt);

    // Every voice that is playing or paused, in channel order.
    std::vector<VoiceInfo> Voices() const;
    size_t PlayingCount() const;
    // True while a voice of that clip sounds (not paused).
    bool IsClipPlaying(std::string_view clipName) const;
    // Seconds of Update so far.
    double Now() const { return clock; }

    // Sources read this to notice that the device is gone (they then do nothing).
    LifeToken Life() const { return life; }

protected:
    AudioDevice();

    struct Voice {
        int sourceSlot = -1;  // -1: the channel is free
        std::shared_ptr<const Clip> clip;
        float scale = 1;  // one-shot volume scale
        bool loop = false;
        bool oneShot = false;
        bool paused = false;
        double time = 0;
    };

    // Backend hooks, each for one channel. Volumes are the heard volume 0..1.
    virtual void OnChannelCount(int count) { (void)count; }
    virtual void OnStart(int channel, const Voice& voice, float volume) = 0;
    // ended: the clip ran out on its own (no need to halt anything).
    virtual void OnStop(int channel, const Voice& voice, bool ended) = 0;
    virtual void OnPause(int channel, const Voice& voice) = 0;
    virtual void OnResume(int channel, const Voice& voice) = 0;
    virtual void OnVolume(int channel, float volume) = 0;
    // Called first in each Update (a backend finishing work it deferred).
    virtual void OnUpdate() {}
    // Asked each Update for a non-looping voice; the default is "past its length".
    virtual bool HasEnded(int channel, const Voice& voice) const;

    SourceId IdOfSlot(int slot) const { return slots[slot].id; }
    float VolumeOf(const Voice& voice) const { return slots[voice.sourceSlot].volume * voice.scale; }

private:
    friend class Source;

    struct Slot {
        SourceId id = 0;  // 0: free
        bool paused = false;
        float volume = 1;
        int mainChannel = -1;
    };

    // Used by Source.
    int OpenSlot();
    void CloseSlot(int slot);
    void PlayMain(int slot, std::shared_ptr<const Clip> clip, bool loop);
    void PlayOneShot(int slot, std::shared_ptr<const Clip> clip, float scale);
    void StopSlot(int slot);
    void PauseSlot(int slot);
    void ResumeSlot(int slot);
    void SetSlotVolume(int slot, float volume);
    bool SlotPlaying(int slot) const;
    bool SlotPaused(int slot) const { return slots[slot].paused; }
    double SlotTime(int slot) const;

    int StartVoice(int slot, std::shared_ptr<const Clip> clip, float scale, bool loop, bool oneShot);
    void EndVoice(int channel, bool ended);
    int FreeChannel();

    std::vector<Slot> slots;
    std::vector<Voice> voices;  // index = channel
    SourceId nextId = 1;
    double clock = 0;
    std::shared_ptr<LifeBlock> life;
};

// A real device when preferReal and SDL audio opens; otherwise the null backend, with one
// info line saying why.
std::unique_ptr<AudioDevice> CreateAudioDevice(bool preferReal);

}  // namespace engine::audio
