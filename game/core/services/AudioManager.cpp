/*
 * Runs the music and the effect pool on device sources held by child objects. A music request
 * first checks what is playing or being changed to, cancels any fade, and then starts the track,
 * raises it again, or fades the old one out with StartTrack as the completion step. The fields
 * change and heading together describe the change under way. Fades read bgmVolume at each step, so
 * volume setters and fades meet in that one field.
 */
#include "game/core/services/AudioManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenManager.h"
#include "game/core/services/DBG.h"
#include "game/core/system/GameInstance.h"

#include <cmath>

namespace Tessarin::Corvantine::Core {

namespace {
// A volume read from a record or a slider; NaN counts as silence rather than spreading.
float ClampVolume(float volume) { return std::isnan(volume) ? 0.0f : engine::Clamp01(volume); }
}  // namespace

void AudioManager::StartService(System::BaseContext& ctx) {
    BaseService::StartService(ctx);
    bgmVolume = ClampVolume(initialBgmVolume);
    sfxVolume = ClampVolume(initialSfxVolume);
    // An authored source keeps its settings apart from the volume. Only a made one gets looping
    // here, and StartTrack sets the loop flag again for each track.
    if (!bgmSource) {
        AudioSource& music = MakeSource("AudioManager_BGM");
        music.Source().SetLoop(true);
        bgmSource = &music;
    }
    bgmSource->Source().SetVolume(bgmVolume);
    sfxPool.clear();
    for (int i = 0; i < sfxPoolSize; ++i) sfxPool.emplace_back(&MakeSource("AudioManager_SFX_" + std::to_string(i)));
    SetReady();
    StartRoutine(ApplySavedVolumes());
}

AudioSource& AudioManager::MakeSource(const std::string& objectName) {
    engine::GameObject& object = engine().CreateObject(objectName, &gameObject());
    return object.AddComponent<AudioSource>();
}

// A missing application instance gives the same empty result as volumes that cannot be read yet,
// so the waiting routine simply asks again.
std::optional<SavedVolumes> AudioManager::ReadSaved() const {
    const auto* app = System::GameInstance::Instance();
    return app ? ReadSavedVolumes(*app) : std::nullopt;
}

// The initial volumes stay in force until ReadSaved yields a value. The optional lives in the
// routine's own frame, so the reference in the lambda stays valid across the waits.
engine::Routine AudioManager::ApplySavedVolumes() {
    std::optional<SavedVolumes> saved;
    co_await engine::Until([this, &saved] {
        saved = ReadSaved();
        return saved.has_value();
    });
    SetSFXVolume(saved->Sfx);
    SetBGMVolume(saved->Bgm);
}

// An empty name gives null without a warning. The play methods ignore a null clip, so a failed
// load leaves the current music running.
AudioManager::ClipPtr AudioManager::FindClip(const std::string& clipName) {
    if (clipName.empty()) return nullptr;
    try {
        return engine::audio::LoadClip(clipName);
    } catch (const engine::AssetError& e) {
        Services::DBG::Warning(std::string("AudioManager: no clip '") + clipName + "': " + e.what());
        return nullptr;
    }
}

// Music -----------------------------------------------------------------------------------

void AudioManager::PlayBGM(const std::string& clipName, bool loop, float volumeMultiplier, float transitionDuration) {
    PlayBGM(FindClip(clipName), loop, volumeMultiplier, transitionDuration);
}

void AudioManager::PlayBGM(const ClipPtr& clip, bool loop, float volumeMultiplier, float transitionDuration) {
    AudioSource* music = bgmSource.Get();
    if (!clip || !music) return;
    engine::audio::Source& source = music->Source();
    const float multiplier = engine::Clamp01(volumeMultiplier);
    // Where the music is going: the change's clip while one runs, else what plays.
    const ClipPtr& target = IsChangingMusic() ? heading : source.GetClip();
    // While A fades out towards B, a request for B ends here, but one for A goes on: the target is
    // B although A is still the clip playing.
    if (source.IsPlaying() && target == clip) return;

    // This must come before heading is set, because cancelling clears heading as well.
    CancelChange();
    heading = clip;
    if (!source.IsPlaying()) {
        StartTrack(clip, loop, multiplier, transitionDuration);
    } else if (source.GetClip() == clip) {
        // A change away from this track was cancelled: bring it back up where it is.
        change = FadeMusic(source.Volume(), multiplier, transitionDuration);
    } else {
        // The completion step holds its own copy of the clip pointer, which keeps the clip alive
        // until the old track has faded out.
        change = FadeMusic(source.Volume(), 0, transitionDuration)
                     .OnComplete([this, clip, loop, multiplier, transitionDuration] {
                         StartTrack(clip, loop, multiplier, transitionDuration);
                     });
    }
}

// Looks the source up again because it may run long after PlayBGM, at the end of a fade. The
// volume is zeroed before Play so that the track cannot be heard at the old level first.
void AudioManager::StartTrack(const ClipPtr& clip, bool loop, float multiplier, float duration) {
    AudioSource* music = bgmSource.Get();
    if (!music) return;
    engine::audio::Source& source = music->Source();
    source.Stop();
    source.SetClip(clip);
    source.SetLoop(loop);
    source.SetVolume(0);
    source.Play();
    change = FadeMusic(0, multiplier, duration);
}

// Tweens a fraction instead of the volume, so the target can move during the fade. From 0 with
// multiplier 0.5 and bgmVolume 0.8, the halfway volume is 0.2; had bgmVolume dropped to 0.4 by
// then, it would be 0.1.
engine::tween::TweenHandle AudioManager::FadeMusic(float from, float multiplier, float duration) {
    auto fade = engine().Tweens().Value<float>(0.0f, 1.0f, duration, [this, from, multiplier](float t) {
        if (AudioSource* music = bgmSource.Get())
            music->Source().SetVolume(engine::Lerp(from, bgmVolume * multiplier, t));
    });
    fade.SetLink(Life());
    return fade;
}

void AudioManager::CancelChange() {
    change.Kill();
    change.Reset();
    heading.reset();
}

void AudioManager::StopBGM() {
    CancelChange();
    if (AudioSource* music = bgmSource.Get(); music && music->Source().IsPlaying()) music->Source().Stop();
}

void AudioManager::SetBGMVolume(float volume) {
    bgmVolume = ClampVolume(volume);
    // A fade under way reads the new volume itself.
    if (IsChangingMusic()) return;
    if (AudioSource* music = bgmSource.Get()) music->Source().SetVolume(bgmVolume);
}

// The setter clamps the result, so lowering 0.3 by 0.5 ends at 0.
void AudioManager::LowerBGMVolume(float amount) { SetBGMVolume(bgmVolume - std::fabs(amount)); }

// Effects ---------------------------------------------------------------------------------

void AudioManager::PlaySFX(const std::string& clipName, float volumeMultiplier) {
    PlaySFX(FindClip(clipName), volumeMultiplier);
}

void AudioManager::PlaySFX(const ClipPtr& clip, float volumeMultiplier) {
    if (!clip) return;
    AudioSource* effect = GetAvailableSFXSource();
    if (!effect) return;
    engine::audio::Source& source = effect->Source();
    source.SetVolume(engine::Clamp01(volumeMultiplier) * sfxVolume);
    source.PlayOneShot(clip, 1);
}

// Scans in pool order and skips references whose source is gone, so null comes back only when no
// live source is left.
AudioSource* AudioManager::GetAvailableSFXSource() const {
    AudioSource* first = nullptr;
    for (const auto& ref : sfxPool) {
        AudioSource* source = ref.Get();
        if (!source) continue;
        if (!source->IsPlaying()) return source;
        if (!first) first = source;
    }
    // Every source is busy: the effect layers over the first one.
    return first;
}

void AudioManager::SetSFXVolume(float volume) {
    sfxVolume = ClampVolume(volume);
    for (const auto& ref : sfxPool)
        if (AudioSource* source = ref.Get()) source->Source().SetVolume(sfxVolume);
}

void AudioManager::LowerSFXVolume(float amount) { SetSFXVolume(sfxVolume - std::fabs(amount)); }

}  // namespace Tessarin::Corvantine::Core
