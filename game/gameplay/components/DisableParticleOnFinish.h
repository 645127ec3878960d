#pragma once
// Switches a particle effect's object off once the effect has played, each time the object is
// activated, so pooled effects can be used again.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"

namespace Tessarin::Corvantine::Gameplay::Components {

class DisableParticleOnFinish : public engine::Component {
public:
    float Duration = 0;  // authored; 0 or less: the effect's own duration

protected:
    void Awake() override;
    void OnEnable() override;

private:
    engine::Routine Timed(float seconds);
    engine::Routine AfterEffect();

    engine::Ref<engine::render::ParticleSystem> particleSystem;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
