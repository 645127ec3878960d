#pragma once
// The silent backend: used headless, in CI and in tests. It plays nothing and writes down every
// start, stop, end, pause and resume, so a test can read what the game would have played.
#include "engine/audio/AudioDevice.h"

#include <string>
#include <vector>

namespace engine::audio {

enum class PlayEvent { Play, Stop, End, Pause, Resume };

struct PlayRecord {
    PlayEvent event = PlayEvent::Play;
    std::string clip;  // clip name
    SourceId source = 0;
    float volume = 0;  // heard volume at the event
    bool loop = false;
    bool oneShot = false;
    double at = 0;  // device time: the sum of Update steps so far
};

class NullAudioDevice final : public AudioDevice {
public:
    DeviceKind Kind() const override { return DeviceKind::Null; }

    const std::vector<PlayRecord>& History() const { return history; }
    void ClearHistory() { history.clear(); }

protected:
    void OnStart(int channel, const Voice& voice, float volume) override;
    void OnStop(int channel, const Voice& voice, bool ended) override;
    void OnPause(int channel, const Voice& voice) override;
    void OnResume(int channel, const Voice& voice) override;
    void OnVolume(int, float) override {}

private:
    void Record(PlayEvent event, const Voice& voice, float volume);

    std::vector<PlayRecord> history;
};

}  // namespace engine::audio
