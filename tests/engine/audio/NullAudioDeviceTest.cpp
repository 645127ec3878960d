/*
 * Drives sources on the null device, which keeps time and a history but makes no sound. A Source
 * passes its clip, volume and loop flag to the device, Update() moves the voices forward, and the
 * tests read the result from the source, the list of live voices and the history. Time passes just
 * through Update(), so no test waits on a real clock.
 */
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/Source.h"

#include "AudioTestSupport.h"

#include <gtest/gtest.h>

#include <memory>

namespace engine::audio {
namespace {

// 120 bpm: each beat is 0.5 s.
std::shared_ptr<const Clip> OneSecond(const char* name) {
    // The file name becomes the clip's name, which is what the history and IsClipPlaying() report.
    return test::SharedClip(R"({"tempo": 120, "channels": 1, "notes": [["C4", 2]]})",
                            std::string("audio/clips/") + name + ".json");
}

// Gives each test a fresh device and two one-second clips that differ by name. Sources are locals
// of the test body, so they are destroyed before the device.
class AudioNullDevice : public ::testing::Test {
protected:
    // Splits a span into equal updates: Step(0.9f, 30) is thirty updates of 0.03 s. The frame
    // count must be above zero.
    void Step(float seconds, int frames) {
        for (int i = 0; i < frames; ++i) device.Update(seconds / static_cast<float>(frames));
    }
    // Needs at least one record, as back() on an empty history is undefined.
    const PlayRecord& Last() const { return device.History().back(); }

    NullAudioDevice device;
    std::shared_ptr<const Clip> music = OneSecond("music");
    std::shared_ptr<const Clip> tap = OneSecond("tap");
};

// Nothing is heard, so nothing is synthesised: the clip still ends after its length.
TEST_F(AudioNullDevice, PlaysClipsToTheirLengthWithoutMakingTheirSamples) {
    Source source(device);
    source.SetClip(music);
    source.Play();
    // 66 updates of 1/60 s carry the clip past its one-second end.
    Step(1.1f, 66);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Last().event, PlayEvent::End);
    EXPECT_FALSE(music->SamplesReady());
}

TEST_F(AudioNullDevice, RecordsWhatPlaysAndEndsOneShotClipsAfterTheirLength) {
    Source source(device);
    source.SetClip(tap);
    source.SetVolume(0.5f);
    source.Play();

    ASSERT_EQ(device.History().size(), 1u);
    EXPECT_EQ(Last().event, PlayEvent::Play);
    EXPECT_EQ(Last().clip, "tap");
    EXPECT_FLOAT_EQ(Last().volume, 0.5f);
    EXPECT_FALSE(Last().loop);
    EXPECT_EQ(Last().source, source.Id());
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_TRUE(device.IsClipPlaying("tap"));

    Step(0.9f, 30);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.Time(), 0.9, 1e-4);

    // 0.9 + 0.2 = 1.1 s, past the end of the clip; the position then reads zero again.
    Step(0.2f, 6);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_FALSE(device.IsClipPlaying("tap"));
    EXPECT_EQ(source.Time(), 0.0);
    ASSERT_EQ(device.History().size(), 2u);
    EXPECT_EQ(Last().event, PlayEvent::End);
    // The end is noticed during an update, and these are about 0.033 s long, so the recorded time
    // may be up to one update late.
    EXPECT_NEAR(Last().at, 1.0, 0.04);
    EXPECT_TRUE(device.Voices().empty());
}

TEST_F(AudioNullDevice, LoopsGoOnAndTheirTimeWraps) {
    Source source(device);
    source.SetClip(music);
    source.SetLoop(true);
    source.Play();
    EXPECT_TRUE(Last().loop);

    Step(3.25f, 100);
    EXPECT_TRUE(source.IsPlaying());
    // 3.25 s into a one-second loop is three full rounds and 0.25 s.
    EXPECT_NEAR(source.Time(), 0.25, 1e-3);
    EXPECT_EQ(device.History().size(), 1u);  // no end, no restart

    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Last().event, PlayEvent::Stop);
    EXPECT_EQ(Last().clip, "music");
    source.Stop();  // stopping silence records nothing
    // The two records are the first Play and the one Stop.
    EXPECT_EQ(device.History().size(), 2u);
}

TEST_F(AudioNullDevice, VolumeIsClampedAndAppliesAtOnce) {
    Source source(device);
    source.SetVolume(1.5f);
    EXPECT_EQ(source.Volume(), 1.0f);
    source.SetVolume(-0.2f);
    EXPECT_EQ(source.Volume(), 0.0f);

    // A fade: the music starts silent and its heard volume follows every change.
    source.SetClip(music);
    source.SetLoop(true);
    source.Play();
    // A silent start still counts as a play: the voice exists at volume 0, ready to be faded in.
    EXPECT_EQ(Last().volume, 0.0f);
    for (float v : {0.25f, 0.5f, 0.8f}) {
        source.SetVolume(v);
        ASSERT_EQ(device.Voices().size(), 1u);
        EXPECT_FLOAT_EQ(device.Voices()[0].volume, v);
    }
    EXPECT_EQ(device.History().size(), 1u);  // volume changes are not play events
}

TEST_F(AudioNullDevice, PlayRestartsAndSwitchingClipWaitsForPlay) {
    Source source(device);
    source.SetClip(music);
    source.Play();
    Step(0.5f, 5);
    // Changing the clip leaves the running voice alone; the new clip takes over at the next
    // Play().
    source.SetClip(tap);
    EXPECT_TRUE(device.IsClipPlaying("music"));

    source.Play();
    EXPECT_NEAR(source.Time(), 0.0, 1e-9);
    const auto& h = device.History();
    // Play music, then Stop music and Play tap: a restart records the end of the old voice before
    // the new one.
    ASSERT_EQ(h.size(), 3u);
    EXPECT_EQ(h[1].event, PlayEvent::Stop);
    EXPECT_EQ(h[1].clip, "music");
    EXPECT_EQ(h[2].event, PlayEvent::Play);
    EXPECT_EQ(h[2].clip, "tap");
    EXPECT_EQ(device.PlayingCount(), 1u);
}

TEST_F(AudioNullDevice, PlayWithoutClipDoesNothing) {
    Source source(device);
    source.Play();
    source.PlayOneShot(nullptr);
    EXPECT_FALSE(source.IsPlaying());
    // Neither a source without a clip nor a null one-shot leaves a record.
    EXPECT_TRUE(device.History().empty());
}

TEST_F(AudioNullDevice, OneShotsLayerAndFollowTheSourceVolume) {
    Source source(device);
    source.SetVolume(0.8f);
    source.PlayOneShot(tap, 0.5f);
    Step(0.5f, 5);
    source.PlayOneShot(tap, 2.0f);  // scale clamps to 1

    const auto voices = device.Voices();
    ASSERT_EQ(voices.size(), 2u);
    // Heard volume is source volume times the shot's own scale: 0.8 * 0.5 = 0.4, and 0.8 * 1 = 0.8
    // for the clamped one.
    EXPECT_FLOAT_EQ(voices[0].volume, 0.4f);
    EXPECT_FLOAT_EQ(voices[1].volume, 0.8f);
    EXPECT_TRUE(voices[0].oneShot);
    EXPECT_TRUE(Last().oneShot);

    source.SetVolume(0.5f);
    // The scale stays with the voice, so the new source volume gives 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(device.Voices()[0].volume, 0.25f);
    EXPECT_FLOAT_EQ(device.Voices()[1].volume, 0.5f);

    // The first shot is now 1.1 s old and over, the second 0.6 s. IsPlaying() stays true while a
    // one-shot sounds, even with no main clip.
    Step(0.6f, 6);  // the first ends, the second still sounds
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(device.Voices().size(), 1u);
    Step(0.5f, 5);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioNullDevice, StopEndsTheMainClipAndEveryOneShot) {
    Source source(device);
    source.SetClip(music);
    source.Play();
    source.PlayOneShot(tap);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(device.Voices().empty());
    size_t stops = 0;
    // Adds 1 for each Stop record; one call to Stop() must leave one per voice.
    for (const auto& r : device.History()) stops += r.event == PlayEvent::Stop;
    EXPECT_EQ(stops, 2u);
}

TEST_F(AudioNullDevice, PausedClipsHoldTheirPlace) {
    Source source(device);
    source.SetClip(tap);
    source.Play();
    Step(0.4f, 4);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(source.IsPaused());
    Step(5.0f, 10);  // would have ended long ago
    EXPECT_NEAR(source.Time(), 0.4, 1e-4);
    EXPECT_EQ(Last().event, PlayEvent::Pause);

    source.UnPause();
    EXPECT_TRUE(source.IsPlaying());
    // Play time resumes from 0.4 s: this brings it to 0.9 s, and the next step to 1.1 s, past the
    // end.
    Step(0.5f, 5);
    EXPECT_TRUE(source.IsPlaying());
    Step(0.2f, 2);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(Last().event, PlayEvent::End);
}

TEST_F(AudioNullDevice, SourcesAreIndependent) {
    Source bgm(device), sfx(device);
    bgm.SetClip(music);
    bgm.SetLoop(true);
    bgm.SetVolume(0.3f);
    bgm.Play();
    sfx.SetClip(tap);
    sfx.Play();
    EXPECT_NE(bgm.Id(), sfx.Id());

    sfx.SetVolume(0.1f);
    // 1.5 s outlasts the tap but not the looping music, whose volume must be untouched by the
    // change on the other source.
    Step(1.5f, 15);
    EXPECT_TRUE(bgm.IsPlaying());
    EXPECT_FALSE(sfx.IsPlaying());
    ASSERT_EQ(device.Voices().size(), 1u);
    EXPECT_FLOAT_EQ(device.Voices()[0].volume, 0.3f);
}

TEST_F(AudioNullDevice, DestroyedSourceFallsSilentAndFreesItsChannel) {
    {
        Source source(device);
        source.SetClip(music);
        source.SetLoop(true);
        source.Play();
    }
    // Leaving the block destroyed the source, and that alone recorded the Stop.
    EXPECT_EQ(Last().event, PlayEvent::Stop);
    EXPECT_TRUE(device.Voices().empty());

    // A moved source keeps playing under its new owner; the moved-from one is inert.
    Source a(device);
    a.SetClip(music);
    a.Play();
    // Read before the move, since the id passes to the new owner.
    const SourceId id = a.Id();
    Source b(std::move(a));
    EXPECT_TRUE(b.IsPlaying());
    EXPECT_EQ(b.Id(), id);
    a.Stop();  // NOLINT(bugprone-use-after-move): must be harmless
    EXPECT_TRUE(b.IsPlaying());
}

TEST(AudioSource, OutlivedByItsDeviceDoesNothing) {
    auto device = std::make_unique<NullAudioDevice>();
    Source source(*device);
    source.SetClip(test::SharedClip(R"({"tempo": 120, "notes": [["C4", 1]]})", "audio/clips/x.json"));
    source.Play();
    // The device goes first while the source still refers to it. The calls below must notice that
    // and do nothing, and the id then reads 0.
    device.reset();
    source.SetVolume(0.5f);
    source.Play();
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.Id(), 0u);
}

}  // namespace
}  // namespace engine::audio
