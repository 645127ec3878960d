/*
 * Gives an effect's object a fixed time to live that starts again on each activation. Awake
 * settles Duration, reading it from the particle system when none is authored, and OnEnable picks
 * the routine that waits and then deactivates the object.
 */
#include "game/gameplay/components/DisableParticleOnFinish.h"

#include "engine/core/GameObject.h"

namespace Tessarin::Corvantine::Gameplay::Components {

void DisableParticleOnFinish::Awake() {
    if (Duration > 0) return;
    particleSystem = gameObject().GetComponent<engine::render::ParticleSystem>();
    if (auto* effect = particleSystem.Get()) {
        // Played once, the effect ends within the wait that is taken from its own duration.
        effect->looping = false;
        Duration = effect->duration;
    }
}

void DisableParticleOnFinish::OnEnable() {
    if (Duration > 0) StartRoutine(Timed(Duration));
    else StartRoutine(AfterEffect());
}

engine::Routine DisableParticleOnFinish::Timed(float seconds) {
    co_await engine::Seconds(seconds);
    // Back to the top level where it was, so a pooled effect does not follow its last parent.
    gameObject().SetParent(nullptr, true);
    gameObject().SetActive(false);
}

engine::Routine DisableParticleOnFinish::AfterEffect() {
    co_await engine::Seconds(Duration);
    if (auto* effect = particleSystem.Get()) {
        effect->Stop();
        effect->Clear();
    }
    co_await engine::Seconds(0.1f);
    gameObject().SetActive(false);
}

}  // namespace Tessarin::Corvantine::Gameplay::Components
