#include "engine/audio/AudioDevice.h"
#include "engine/audio/Source.h"
#include "engine/core/Log.h"

#include "AudioTestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>

namespace engine::audio {
namespace {

// Sets SDL's audio driver for one test and puts the old value back.
class AudioDriverOverride {
public:
    explicit AudioDriverOverride(const char* driver) {
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) previous = old;
        ::setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~AudioDriverOverride() {
        if (previous) ::setenv("SDL_AUDIODRIVER", previous->c_str(), 1);
        else ::unsetenv("SDL_AUDIODRIVER");
    }
    AudioDriverOverride(const AudioDriverOverride&) = delete;
    AudioDriverOverride& operator=(const AudioDriverOverride&) = delete;

private:
    std::optional<std::string> previous;
};

TEST(AudioDeviceFactory, HeadlessAskIsTheNullBackendQuietly) {
    const LogCapture log;
    const auto device = CreateAudioDevice(false);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->Kind(), DeviceKind::Null);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(AudioDeviceFactory, NoSoundDeviceFallsBackWithOneInfoLine) {
    const AudioDriverOverride driver("no-such-driver");
    const LogCapture log;
    const auto device = CreateAudioDevice(true);
    ASSERT_TRUE(device);
    EXPECT_EQ(device->Kind(), DeviceKind::Null);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Info);
    EXPECT_TRUE(log.Contains("audio"));
}

// SDL's dummy driver consumes sound in real time without hardware: the mixer path end to end.
TEST(AudioDeviceFactory, MixerBackendPlaysLoopsAndEnds) {
    const AudioDriverOverride driver("dummy");
    const auto device = CreateAudioDevice(true);
    if (device->Kind() != DeviceKind::Mixer) GTEST_SKIP() << "SDL has no dummy audio driver here";

    // Only one mixer device at a time: a second ask gets the null backend.
    EXPECT_EQ(CreateAudioDevice(true)->Kind(), DeviceKind::Null);

    const auto blip = test::SharedClip(R"({"tempo": 600, "channels": 1, "notes": [["A5", 0.5]]})",
                                       "audio/clips/blip.json");  // 50 ms
    Source once(*device), looped(*device);
    once.SetClip(blip);
    looped.SetClip(blip);
    looped.SetLoop(true);
    once.Play();
    looped.Play();
    EXPECT_TRUE(once.IsPlaying());

    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (once.IsPlaying() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        device->Update(0.01f);
    }
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_TRUE(looped.IsPlaying());
    looped.SetVolume(0.25f);
    looped.Stop();
    EXPECT_FALSE(looped.IsPlaying());
}

// A long track heard for the first time is made on a worker: the frame that plays it does not
// wait, the voice counts as playing meanwhile (it does not end for want of sound), and the
// track sounds once its samples are there.
TEST(AudioDeviceFactory, MixerMakesALongTrackOffTheFrameAndStartsItWhenReady) {
    const AudioDriverOverride driver("dummy");
    const auto device = CreateAudioDevice(true);
    if (device->Kind() != DeviceKind::Mixer) GTEST_SKIP() << "SDL has no dummy audio driver here";
    const auto track = test::SharedClip(R"({"tempo": 120, "voices": [
        {"wave": "square", "notes": [["C4", 1], ["E4", 1], ["G4", 1], ["C5", 1]]},
        {"wave": "sine", "repeat": 4, "notes": [["C3", 2]]}]})",
                                        "audio/clips/track.json");  // 4 s
    Source music(*device);
    music.SetClip(track);
    music.SetLoop(false);
    music.Play();
    EXPECT_TRUE(music.IsPlaying());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!track->SamplesReady() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        device->Update(0.001f);
        ASSERT_TRUE(music.IsPlaying());
    }
    ASSERT_TRUE(track->SamplesReady());
    device->Update(0.01f);  // starts the channel
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    device->Update(0.05f);
    EXPECT_TRUE(music.IsPlaying());  // sounding now, and far from its end
    music.Stop();
    EXPECT_FALSE(music.IsPlaying());
}

}  // namespace
}  // namespace engine::audio
