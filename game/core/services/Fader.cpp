/*
 * Turns FadeStart events from the application bus into an alpha tween on one image, then answers
 * with FadeEnd. The image takes touches from the start of a fade until one leaves its alpha at
 * zero.
 */
#include "game/core/services/Fader.h"

#include "engine/tween/Shortcuts.h"
#include "game/core/system/GameInstance.h"

namespace Tessarin::Corvantine::Core::Services {

using System::GameInstance;

void Fader::Start() {
    if (auto* image = faderImage.Get()) engine::tween::Fade(*image, 0, 0);
}

void Fader::StartService(System::BaseContext& ctx) {
    BaseService::StartService(ctx);
    if (auto* app = GameInstance::Instance())
        app->Subscribe(System::EventHandler<System::FadeStart>(this, &Fader::OnFadeScene));
    SetReady();
}

void Fader::EndService() {
    if (auto* app = GameInstance::Instance())
        app->Unsubscribe(System::EventHandler<System::FadeStart>(this, &Fader::OnFadeScene));
}

void Fader::OnFadeScene(System::FadeStart scene) { StartRoutine(StartFade(scene.FadeIn, scene.Duration)); }

engine::Routine Fader::StartFade(bool fadeIn, float duration) {
    if (auto* image = faderImage.Get()) {
        // While any of the cover shows it takes the touches, so nothing under it is tapped twice.
        image->raycastTarget = true;
        auto fade = engine::tween::Fade(*image, fadeIn ? 0.0f : 1.0f, duration);
        co_await fade;
        // Looked up again, since the image may be gone after the wait; a fade to alpha 0 lets
        // touches through.
        if (auto* done = faderImage.Get()) done->raycastTarget = done->color.a > 0;
    }
    // Also sent when there is no image to fade, so listeners still get their answer.
    if (auto* app = GameInstance::Instance()) app->Trigger(System::FadeEnd(fadeIn));
}

}  // namespace Tessarin::Corvantine::Core::Services
