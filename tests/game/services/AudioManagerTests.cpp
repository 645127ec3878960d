// The audio service on the silent device: music changes and their fades frame by frame, the
// effect pool, the volumes and their clamps, and the saved volumes applied once readable.
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/Log.h"
#include "game/core/services/AudioManager.h"
#include "tests/game/services/ServiceSceneFixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace {

using engine::audio::LoadClip;
using engine::audio::NullAudioDevice;
using engine::audio::PlayEvent;
using engine::audio::PlayRecord;
using Tessarin::Corvantine::Core::AudioManager;
using Tessarin::Corvantine::Core::AudioSource;
using Tessarin::Corvantine::Core::SavedVolumes;

// At 60 frames a second a frame is about 0.0167 s, so Slack below comes to roughly 0.042 s.
constexpr float Frame = testing_support::TestEngine::Frame;
// Length of a single fade. Starting from silence takes one of these, while changing from one track
// to another takes two: the old track down, then the new one up.
constexpr float Half = AudioManager::DefaultTransition;
constexpr double Slack = 2.5 * Frame;  // timings hold to a couple of frames

// The saved record is whatever the test says it is, once it says so.
class RecordedAudio : public AudioManager {
public:
    // Empty means the record cannot be read yet, which is how each test begins. Assigning it
    // mid-test makes the record readable from the next frame on.
    std::optional<SavedVolumes> saved;

protected:
    std::optional<SavedVolumes> ReadSaved() const override { return saved; }
};

// Starts one RecordedAudio on the null device and reads results in two ways: the live state of the
// music source, and the device's history of play and stop events. The history keeps the volume and
// time of each event, so a test can check what happened in the middle of a fade after the fade is
// over.
class AudioManagerTest : public testing_support::ServiceScene {
protected:
    // Adds the manager and lets the test set its fields before the service starts. That order
    // matters, because the initial volumes and the pool size are taken up at start-up.
    void Start(const std::function<void(RecordedAudio&)>& configure = {}) {
        StartApp([this, configure](engine::GameObject& app) -> std::vector<BaseService*> {
            audio = &AddService<RecordedAudio>(app, "AudioManager");
            // The default argument is an empty std::function, and calling one throws, so it is
            // tested first.
            if (configure) configure(*audio);
            return {audio};
        });
        // Start-up events are dropped here, so counts and indexes such as History()[0] refer to
        // the test's own calls.
        Device().ClearHistory();
    }

    // The cast is to a reference, so an engine running on another device throws std::bad_cast
    // instead of handing back a null pointer.
    NullAudioDevice& Device() { return dynamic_cast<NullAudioDevice&>(eng->Audio()); }
    // Usable only after Start, since audio is null until then.
    engine::audio::Source& Music() { return audio->bgmSource->Source(); }
    float MusicVolume() { return Music().Volume(); }
    double Now() { return Device().Now(); }

    // Returns copies in history order, so a result stays valid after ClearHistory or further
    // playback.
    std::vector<PlayRecord> Records(PlayEvent event, const std::string& clip) {
        std::vector<PlayRecord> out;
        for (const auto& r : Device().History())
            if (r.event == event && r.clip == clip) out.push_back(r);
        return out;
    }
    // Plays a track and lets it reach full volume.
    void PlayFull(const AudioManager::ClipPtr& clip) {
        // Needs silence beforehand. With another track playing, the change would take two fades
        // and the wait below would end too early.
        audio->PlayBGM(clip);
        eng.Seconds(Half + 0.1f);
        // A failed ASSERT leaves only this helper: the history is then not cleared and the calling
        // test continues with the failure recorded.
        ASSERT_FLOAT_EQ(MusicVolume(), audio->BgmVolume());
        Device().ClearHistory();
    }

    // Not owned: the component belongs to the app object, and Start fills the pointer in.
    RecordedAudio* audio = nullptr;
    AudioManager::ClipPtr map = LoadClip("music_map");
    AudioManager::ClipPtr cafe = LoadClip("music_cafe");
    AudioManager::ClipPtr gym = LoadClip("music_gym");
    AudioManager::ClipPtr tap = LoadClip("sfx_tap");
};

TEST_F(AudioManagerTest, StartMakesTheMusicSourceAndTheEffectPoolAsChildObjects) {
    // A value other than 1 shows that the initial volume really reaches the source.
    Start([](RecordedAudio& a) { a.initialBgmVolume = 0.7f; });
    engine::GameObject& object = audio->gameObject();
    engine::GameObject* music = object.Find("AudioManager_BGM");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(music->GetComponent<AudioSource>(), audio->bgmSource.Get());
    EXPECT_TRUE(Music().Loop());
    EXPECT_FALSE(Music().IsPlaying());
    EXPECT_FLOAT_EQ(MusicVolume(), 0.7f);
    ASSERT_EQ(audio->SfxPool().size(), 8u);
    for (int i = 0; i < 8; ++i) {
        engine::GameObject* effect = object.Find("AudioManager_SFX_" + std::to_string(i));
        ASSERT_NE(effect, nullptr) << i;
        // The pool order follows the number in the object name. The tests for the first idle
        // source build on this order.
        EXPECT_EQ(effect->GetComponent<AudioSource>(), audio->SfxPool()[static_cast<size_t>(i)].Get());
    }
    // Ready although the saved volumes cannot be read yet.
    EXPECT_TRUE(audio->IsReady());
    EXPECT_TRUE(Device().History().empty());
}

TEST_F(AudioManagerTest, MusicStartsSilentAndFadesInWhenNothingPlays) {
    Start();
    audio->PlayBGM(map);
    // The Play event is recorded inside the PlayBGM call itself, before a single frame has run.
    ASSERT_EQ(Device().History().size(), 1u);
    const PlayRecord& start = Device().History()[0];
    EXPECT_EQ(start.event, PlayEvent::Play);
    EXPECT_EQ(start.clip, "music_map");
    EXPECT_FLOAT_EQ(start.volume, 0);
    EXPECT_TRUE(start.loop);
    EXPECT_TRUE(audio->IsChangingMusic());

    // Only loose bounds are checked halfway, so the test does not fix the shape of the fade curve.
    eng.Seconds(Half / 2);
    EXPECT_GT(MusicVolume(), 0.1f);
    EXPECT_LT(MusicVolume(), 1);
    // This brings the total to two frames short of Half, where the fade must still be running. The
    // three frames after it end one frame past Half, where it must be complete.
    eng.Seconds(Half / 2 - 2 * Frame);
    EXPECT_LT(MusicVolume(), 1);
    eng.Frames(3);
    EXPECT_FLOAT_EQ(MusicVolume(), 1);
    EXPECT_FALSE(audio->IsChangingMusic());
    // Starting from silence has no fade-out phase, so nothing was stopped on the way.
    EXPECT_TRUE(Records(PlayEvent::Stop, "music_map").empty());
}

TEST_F(AudioManagerTest, FadeInEndsAtTheMusicVolumeTimesTheClampedMultiplier) {
    struct Case {
        float multiplier;
        float expected;
    };
    Start([](RecordedAudio& a) { a.initialBgmVolume = 0.8f; });
    // With a music volume of 0.8 the multipliers work out as 0.8 * 1 = 0.8 and 0.8 * 0.5 = 0.4.
    // Then 1.5 is clamped to 1, giving 0.8 again, and -1 is clamped to 0, giving silence.
    for (const Case c : {Case{1, 0.8f}, Case{0.5f, 0.4f}, Case{1.5f, 0.8f}, Case{-1, 0}}) {
        audio->PlayBGM(map, true, c.multiplier, Half);
        eng.Seconds(Half + 0.1f);
        EXPECT_NEAR(MusicVolume(), c.expected, 1e-5) << "multiplier " << c.multiplier;
        // Without this stop the next round would ask for the track already playing, which changes
        // nothing, and its multiplier would be ignored.
        audio->StopBGM();
    }
}

TEST_F(AudioManagerTest, AChangeFadesTheOldTrackOutCompletelyThenTheNewOneIn) {
    Start();
    PlayFull(map);
    const double begin = Now();
    audio->PlayBGM(cafe);

    float last = MusicVolume();
    // Stays -1 if full volume is not reached within 120 frames, about two seconds, and then the
    // last check fails instead of the loop running on.
    double fullAt = -1;
    for (int frame = 0; frame < 120 && fullAt < 0; ++frame) {
        eng.Frames(1);
        // One source plays both tracks, so its volume alone does not tell whose it is. Until the
        // cafe track has a Play record the volume belongs to the map track and may only fall;
        // afterwards it is the new track rising.
        if (Records(PlayEvent::Play, "music_cafe").empty()) {
            EXPECT_LE(MusicVolume(), last) << "the old track only fades down";
            last = MusicVolume();
        } else if (MusicVolume() >= 1) {
            fullAt = Now() - begin;
        }
    }
    const auto stopped = Records(PlayEvent::Stop, "music_map");
    const auto started = Records(PlayEvent::Play, "music_cafe");
    ASSERT_EQ(stopped.size(), 1u);
    ASSERT_EQ(started.size(), 1u);
    // The stop of the old track and the start of the new one both fall one fade after the request,
    // with no gap or overlap between them beyond the slack.
    EXPECT_NEAR(stopped[0].at - begin, Half, Slack);
    EXPECT_LT(stopped[0].volume, 1e-6);  // faded out completely first
    EXPECT_NEAR(started[0].at - begin, Half, Slack);
    EXPECT_FLOAT_EQ(started[0].volume, 0);
    EXPECT_TRUE(started[0].loop);
    EXPECT_NEAR(fullAt, 2 * Half, Slack);
}

TEST_F(AudioManagerTest, TheTrackAlreadyPlayingChangesNothing) {
    Start();
    audio->PlayBGM(map);
    eng.Seconds(0.3f);
    const float midway = MusicVolume();
    // Loop flag and multiplier both differ from the running request. Had they been taken over, the
    // fade would end at 0.2 and the source would no longer loop.
    audio->PlayBGM(map, false, 0.2f, Half);  // during its own fade-in: that fade goes on
    eng.Frames(1);
    EXPECT_GT(MusicVolume(), midway);
    eng.Seconds(Half);
    EXPECT_FLOAT_EQ(MusicVolume(), 1);

    Device().ClearHistory();
    // The same request again, this time after the fade has finished: no event, no new volume and
    // no change under way.
    audio->PlayBGM(map, false, 0.2f, Half);
    eng.Seconds(1);
    EXPECT_TRUE(Device().History().empty());
    EXPECT_TRUE(Music().Loop());
    EXPECT_FLOAT_EQ(MusicVolume(), 1);
    EXPECT_FALSE(audio->IsChangingMusic());
}

TEST_F(AudioManagerTest, ANewTrackDuringAChangeCancelsIt) {
    struct Case {
        const char* phase;
        // At 0.3 s the map track is still fading down; at Half + 0.3 s the cafe track has begun to
        // fade in.
        float after;  // seconds into the change to the cafe track
    };
    Start();
    for (const Case c : {Case{"fade-out", 0.3f}, Case{"fade-in", Half + 0.3f}}) {
        PlayFull(map);
        audio->PlayBGM(cafe);
        eng.Seconds(c.after);
        const double asked = Now();
        audio->PlayBGM(gym);
        // Long enough for the current sound to fade out and the gym track to fade in fully.
        eng.Seconds(3);

        SCOPED_TRACE(c.phase);
        const auto gymStarts = Records(PlayEvent::Play, "music_gym");
        ASSERT_EQ(gymStarts.size(), 1u);
        EXPECT_FLOAT_EQ(gymStarts[0].volume, 0);
        // The fade-out starts afresh at the new request. If it merely finished the one under way,
        // the gym track in the first case would start after Half - 0.3 s, well below this bound.
        EXPECT_GT(gymStarts[0].at - asked, Half - Slack);  // what played faded out first
        // Interrupted during the fade-out, the cafe track must not have started at all;
        // interrupted during its fade-in, it has started exactly once.
        EXPECT_EQ(Records(PlayEvent::Play, "music_cafe").size(), c.after < Half ? 0u : 1u);
        EXPECT_EQ(Music().GetClip(), gym);
        EXPECT_FLOAT_EQ(MusicVolume(), 1);
        EXPECT_FALSE(Device().IsClipPlaying("music_cafe"));
        EXPECT_FALSE(Device().IsClipPlaying("music_map"));
        EXPECT_EQ(Device().PlayingCount(), 1u);
        // Leaves silence behind, which PlayFull needs at the top of the next round.
        audio->StopBGM();
    }
}

TEST_F(AudioManagerTest, AskingForTheFadingTrackAgainBringsItBack) {
    Start();
    PlayFull(map);
    audio->PlayBGM(cafe);
    eng.Seconds(0.3f);
    EXPECT_LT(MusicVolume(), 1);
    // The source still holds the map clip, so this request drops the waiting change and raises the
    // volume again from where it stands.
    audio->PlayBGM(map);
    eng.Seconds(2);
    EXPECT_TRUE(Device().History().empty());  // never stopped, the other never started
    EXPECT_EQ(Music().GetClip(), map);
    EXPECT_FLOAT_EQ(MusicVolume(), 1);
}

TEST_F(AudioManagerTest, StopBGMStopsAtOnceAndDropsAChangeUnderWay) {
    Start();
    PlayFull(map);
    audio->PlayBGM(cafe);
    eng.Seconds(0.3f);
    audio->StopBGM();
    // No frame has run since StopBGM, so the stop does not wait for a fade.
    EXPECT_EQ(Records(PlayEvent::Stop, "music_map").size(), 1u);
    EXPECT_FALSE(Music().IsPlaying());
    // Runs past the moment when the dropped change would have started the cafe track.
    eng.Seconds(2);
    EXPECT_TRUE(Records(PlayEvent::Play, "music_cafe").empty());
    EXPECT_EQ(Device().PlayingCount(), 0u);

    audio->PlayBGM(cafe);  // from silence again: no fade-out phase
    EXPECT_EQ(Records(PlayEvent::Play, "music_cafe").size(), 1u);
}

TEST_F(AudioManagerTest, AVolumeSetDuringAFadeInIsWhereTheFadeEnds) {
    Start();
    audio->PlayBGM(map);
    eng.Seconds(0.3f);
    // The running fade keeps its timing and only its end moves. After 0.3 s plus Half it is over
    // and rests at 0.4, not at the 1 it was first heading for.
    audio->SetBGMVolume(0.4f);
    eng.Seconds(Half);
    EXPECT_FLOAT_EQ(MusicVolume(), 0.4f);
    audio->SetBGMVolume(0.9f);  // no change under way: at once
    EXPECT_FLOAT_EQ(MusicVolume(), 0.9f);
}

TEST_F(AudioManagerTest, VolumesAreAlwaysWithinZeroAndOne) {
    using Step = std::function<void(AudioManager&)>;
    struct Case {
        const char* what;
        Step step;
        float bgm;
        float sfx;
    };
    // NaN is neither below 0 nor above 1, so range comparisons alone do not catch it. The expected
    // result is silence.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::vector<Case> cases = {
        {"set music 1.5", [](AudioManager& a) { a.SetBGMVolume(1.5f); }, 1, 1},
        {"set effects -0.2", [](AudioManager& a) { a.SetSFXVolume(-0.2f); }, 1, 0},
        {"set NaN",
         [nan](AudioManager& a) {
             a.SetBGMVolume(nan);
             a.SetSFXVolume(nan);
         },
         0, 0},
        {"lower effects 0.3", [](AudioManager& a) { a.LowerSFXVolume(0.3f); }, 1, 0.7f},
        {"lower effects -0.3", [](AudioManager& a) { a.LowerSFXVolume(-0.3f); }, 1, 0.7f},
        {"lower music -0.3", [](AudioManager& a) { a.LowerBGMVolume(-0.3f); }, 0.7f, 1},
        {"lower music past 0",
         [](AudioManager& a) {
             // Two steps of 0.6 would lead from 1 to 0.4 and then to -0.2; the result stops at 0.
             a.LowerBGMVolume(0.6f);
             a.LowerBGMVolume(0.6f);
         },
         0, 1},
    };
    Start();
    for (const Case& c : cases) {
        // Each case starts from full volume, so its expected values do not depend on the cases
        // before it.
        audio->SetBGMVolume(1);
        audio->SetSFXVolume(1);
        c.step(*audio);
        EXPECT_NEAR(audio->BgmVolume(), c.bgm, 1e-6) << c.what;
        EXPECT_NEAR(audio->SfxVolume(), c.sfx, 1e-6) << c.what;
        // The stored volume and the one on the source are checked separately, since a clamp
        // applied to only one of them would let them drift apart.
        EXPECT_NEAR(MusicVolume(), c.bgm, 1e-6) << c.what;
        // Idle sources must follow the effect volume as well, not just the one that plays next.
        for (const auto& source : audio->SfxPool()) EXPECT_NEAR(source->Source().Volume(), c.sfx, 1e-6) << c.what;
    }
}

TEST_F(AudioManagerTest, InitialVolumesAreClampedToo) {
    Start([](RecordedAudio& a) {
        a.initialBgmVolume = 3;
        a.initialSfxVolume = -1;
    });
    EXPECT_FLOAT_EQ(audio->BgmVolume(), 1);
    EXPECT_FLOAT_EQ(audio->SfxVolume(), 0);
    // The source gets the clamped value too, not the raw 3.
    EXPECT_FLOAT_EQ(MusicVolume(), 1);
}

TEST_F(AudioManagerTest, EffectsPlayAsOneShotsOnTheFirstIdleSourceAtTheirVolume) {
    Start();
    audio->SetSFXVolume(0.5f);
    const auto& pool = audio->SfxPool();
    // Worked out: 0.5 * 0.5 = 0.25 here, and 0.5 * 1 = 0.5 for the next one. No frame runs between
    // the two calls, so the first source is still busy and the second tap goes to pool[1].
    audio->PlaySFX(tap, 0.5f);
    audio->PlaySFX(tap, 2);  // multiplier clamped to 1
    const auto plays = Records(PlayEvent::Play, "sfx_tap");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_TRUE(plays[0].oneShot);
    EXPECT_FALSE(plays[0].loop);
    EXPECT_FLOAT_EQ(plays[0].volume, 0.25f);
    EXPECT_EQ(plays[0].source, pool[0]->Source().Id());
    EXPECT_FLOAT_EQ(plays[1].volume, 0.5f);
    EXPECT_EQ(plays[1].source, pool[1]->Source().Id());

    eng.Seconds(0.5f);  // both taps are over: the first source is free again
    audio->PlaySFX(tap, 1);
    EXPECT_EQ(Records(PlayEvent::Play, "sfx_tap").back().source, pool[0]->Source().Id());
    audio->PlaySFX(AudioManager::ClipPtr{}, 1);  // no clip: nothing
    EXPECT_EQ(Records(PlayEvent::Play, "sfx_tap").size(), 3u);
}

TEST_F(AudioManagerTest, WithEveryEffectSourceBusyTheNextEffectLayersOnTheFirst) {
    Start();
    const auto& pool = audio->SfxPool();
    for (int i = 0; i < 8; ++i) audio->PlaySFX(map, 1);  // long clips keep every source busy
    auto plays = Records(PlayEvent::Play, "music_map");
    ASSERT_EQ(plays.size(), 8u);
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(plays[i].source, pool[i]->Source().Id()) << i;
    // With no idle source the first one is returned rather than null, so a sound is layered and
    // not lost.
    EXPECT_EQ(audio->GetAvailableSFXSource(), pool[0].Get());

    audio->PlaySFX(tap, 0.5f);
    const auto taps = Records(PlayEvent::Play, "sfx_tap");
    ASSERT_EQ(taps.size(), 1u);
    EXPECT_EQ(taps[0].source, pool[0]->Source().Id());
    // Eight long clips plus the tap: the device counts each one-shot, even two on the same source.
    EXPECT_EQ(Device().PlayingCount(), 9u);  // layered, nothing cut off
}

TEST_F(AudioManagerTest, WithoutAPoolEveryEffectIsSilent) {
    // Set before start-up, because the pool is built there.
    Start([](RecordedAudio& a) { a.sfxPoolSize = 0; });
    EXPECT_EQ(audio->GetAvailableSFXSource(), nullptr);
    // The lookup gives null here, so PlaySFX has to cope with having no source.
    audio->PlaySFX(tap, 1);
    EXPECT_TRUE(Device().History().empty());
}

TEST_F(AudioManagerTest, SavedVolumesApplyOnceTheRecordCanBeRead) {
    Start([](RecordedAudio& a) { a.initialSfxVolume = 0.6f; });
    // Some frames without a readable record must leave the initial volumes alone.
    eng.Frames(3);
    audio->PlaySFX(tap, 1);  // before: the initial volume
    EXPECT_FLOAT_EQ(Records(PlayEvent::Play, "sfx_tap").back().volume, 0.6f);

    audio->saved = SavedVolumes{1.7f, 0};  // a record from an older build may hold anything
    eng.Frames(1);
    // The first value of the record is the music volume, the second the effect volume: 1.7 is
    // clamped to 1, and 0 is kept as a valid setting.
    EXPECT_FLOAT_EQ(audio->SfxVolume(), 0);
    EXPECT_FLOAT_EQ(audio->BgmVolume(), 1);
    EXPECT_FLOAT_EQ(MusicVolume(), 1);
    eng.Seconds(0.5f);
    audio->PlaySFX(tap, 1);
    audio->PlaySFX(tap, 5);
    const auto taps = Records(PlayEvent::Play, "sfx_tap");
    ASSERT_EQ(taps.size(), 3u);
    // An effect at volume 0 is still played and recorded; it is just silent.
    EXPECT_FLOAT_EQ(taps[1].volume, 0);
    EXPECT_FLOAT_EQ(taps[2].volume, 0);

    // Applied once: later changes (the settings sliders) hold.
    audio->SetSFXVolume(0.8f);
    // A readable record with other values. If it were still being read, the effect volume would
    // fall to 0.1 within the next two frames.
    audio->saved = SavedVolumes{0.1f, 0.1f};
    eng.Frames(2);
    EXPECT_FLOAT_EQ(audio->SfxVolume(), 0.8f);
}

TEST_F(AudioManagerTest, ClipsAreFoundByTheirAuthoredNames) {
    Start();
    for (const char* name :
         {"music_map", "music_apartment", "music_cafe", "music_gym", "music_market", "music_studio", "music_boutique",
          "music_salon", "music_live", "sfx_tap", "sfx_coin", "sfx_typing", "sfx_levelup", "sfx_whoosh", "sfx_error"}) {
        const auto clip = AudioManager::FindClip(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->name, name);
    }
    // The overloads taking a name look the clip up and then play it.
    audio->PlayBGM("music_cafe");
    audio->PlaySFX("sfx_coin");
    EXPECT_EQ(Records(PlayEvent::Play, "music_cafe").size(), 1u);
    EXPECT_EQ(Records(PlayEvent::Play, "sfx_coin").size(), 1u);

    // Capturing starts here, so the line count below covers just the two calls that follow.
    engine::LogCapture log;
    audio->PlaySFX("sfx_missing");
    audio->PlayBGM("");  // no music named: nothing, quietly
    EXPECT_TRUE(log.Contains("sfx_missing.json"));
    // The unknown effect logs one line and the empty music name logs none.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(Device().History().size(), 2u);
    // The empty name does not stop the current music. The comparison is by pointer, so looking a
    // clip up by name must give the same object that the fixture loaded.
    EXPECT_EQ(Music().GetClip(), cafe);
}

}  // namespace
