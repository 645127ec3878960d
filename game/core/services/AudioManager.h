#pragma once
// Plays all sound: one music source that changes tracks by fading the old one out and the new
// one in, and a fixed pool of effect sources for one-shot effects. It lives on the application
// context, so music carries on across scene changes. Volumes are always within 0..1; the saved
// ones are applied once the player data service is ready (this service never writes them).
//
// Clips come from their callers: places and district maps name their music in their assets
// (Location::BGM, City::BGM), other callers author a clip name such as "sfx_tap". The name
// overloads load the clip from audio/clips/ once and keep it.
#include "engine/audio/Clip.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "game/core/services/AudioSource.h"
#include "game/core/services/SavedVolumes.h"
#include "game/core/system/BaseService.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Tessarin::Corvantine::Core {

class AudioManager : public System::BaseService {
public:
    using ClipPtr = std::shared_ptr<const engine::audio::Clip>;
    // Each half of a music change, as every caller passes it.
    static constexpr float DefaultTransition = 0.75f;

    // Authored.
    engine::Ref<AudioSource> bgmSource;  // made at start when none is authored
    int sfxPoolSize = 8;
    float initialBgmVolume = 1;
    float initialSfxVolume = 1;

    void StartService(System::BaseContext& ctx) override;
    void EndService() override {}

    // Changes the music: the playing track fades out over transitionDuration, then the new one
    // fades in from silence over the same time. The clip already playing (or already being
    // changed to) changes nothing. A new call cancels a change still under way.
    void PlayBGM(const ClipPtr& clip, bool loop = true, float volumeMultiplier = 1,
                 float transitionDuration = DefaultTransition);
    void PlayBGM(const std::string& clipName, bool loop = true, float volumeMultiplier = 1,
                 float transitionDuration = DefaultTransition);
    // Stops the music at once, and any change under way with it.
    void StopBGM();
    void SetBGMVolume(float volume);
    void LowerBGMVolume(float amount);  // by the size of amount, whatever its sign

    void PlaySFX(const ClipPtr& clip, float volumeMultiplier = 1);
    void PlaySFX(const std::string& clipName, float volumeMultiplier = 1);
    void SetSFXVolume(float volume);
    void LowerSFXVolume(float amount);
    // The first idle effect source; the first of the pool when all are busy; none without a pool.
    AudioSource* GetAvailableSFXSource() const;

    float BgmVolume() const { return bgmVolume; }
    float SfxVolume() const { return sfxVolume; }
    const std::vector<engine::Ref<AudioSource>>& SfxPool() const { return sfxPool; }
    bool IsChangingMusic() const { return change.IsActive(); }

    // The clip of that name, or none (with a warning naming the file) when it cannot be loaded.
    static ClipPtr FindClip(const std::string& clipName);

protected:
    // The saved volumes once they can be read; the record lives with the player data service.
    virtual std::optional<SavedVolumes> ReadSaved() const;

private:
    engine::Routine ApplySavedVolumes();
    AudioSource& MakeSource(const std::string& objectName);
    void CancelChange();
    void StartTrack(const ClipPtr& clip, bool loop, float multiplier, float duration);
    // Tweens the music from `from` to bgmVolume times multiplier, reading bgmVolume as it goes.
    engine::tween::TweenHandle FadeMusic(float from, float multiplier, float duration);

    std::vector<engine::Ref<AudioSource>> sfxPool;
    float bgmVolume = 1;
    float sfxVolume = 1;
    engine::tween::TweenHandle change;  // the fade of the music change under way
    ClipPtr heading;                    // the clip that change leads to
};

}  // namespace Tessarin::Corvantine::Core
