/*
 * Subscribes at start to the talk events of its scene and plays a talk animation when the speaker
 * is its own rival; without a scene it hears no lines, and without rival data it ignores them.
 */
#include "game/gameplay/components/RivalCharacter.h"

#include "engine/skeleton/SkeletonAnimation.h"
#include "game/core/system/EventHandler.h"
#include "game/core/system/SceneContext.h"
#include "game/gameplay/components/NPCharacter.h"

namespace Tessarin::Corvantine::Gameplay::Components {

void RivalCharacter::SaySomething() { PlayTalk(anim.Get(), animTalks, animIdle); }

void RivalCharacter::Start() {
    location = Core::System::SceneContext::InScene(gameObject());
    if (auto* place = location.Get())
        place->Subscribe(Core::System::EventHandler<Services::CharTalk>(this, &RivalCharacter::OnCharTalk));
}

void RivalCharacter::OnCharTalk(Services::CharTalk talk) {
    if (dataEnemy && talk.Actor == dataEnemy->Actor) SaySomething();
}

}  // namespace Tessarin::Corvantine::Gameplay::Components
