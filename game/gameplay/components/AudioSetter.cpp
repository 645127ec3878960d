/*
 * Start stores the application instance before it raises OnStartEvent, so a handler can already
 * play sounds through the setter it receives. Without an instance or an audio service, both play
 * methods do nothing.
 */
#include "game/gameplay/components/AudioSetter.h"

#include "game/core/services/AudioManager.h"
#include "game/core/system/GameInstance.h"

using Tessarin::Corvantine::Core::AudioManager;
using Tessarin::Corvantine::Core::System::GameInstance;

void AudioSetter::Start() {
    gameInstance = GameInstance::Instance();
    if (OnStartEvent) OnStartEvent(*this);
}

void AudioSetter::PlaySfx(const std::string& clip) {
    if (auto* app = gameInstance.Get())
        if (auto* audio = app->Get<AudioManager>()) audio->PlaySFX(clip, 1);
}

void AudioSetter::PlayBgm(const std::string& clip) {
    if (auto* app = gameInstance.Get())
        if (auto* audio = app->Get<AudioManager>()) audio->PlayBGM(clip, true, 1, 0.75f);
}
