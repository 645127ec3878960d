/*
 * Makes a standing character react to its scene's events and answers which dialogue comes next.
 * Start finds the scene and subscribes to taps and talk requests; each handler filters for this
 * character before an animation plays. Greeting and talking both play once on track 0 and then
 * queue the looping idle.
 */
#include "game/gameplay/components/NPCharacter.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider2D.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "game/core/system/EventHandler.h"
#include "game/core/system/SceneContext.h"
#include "game/gameplay/components/ClickTarget.h"

namespace Tessarin::Corvantine::Gameplay::Components {

using Core::System::EventHandler;

namespace {
constexpr float IdleDelay = 2;
}

void PlayTalk(engine::skeleton::SkeletonAnimation* anim, const std::vector<std::string>& talks,
              const std::string& idle) {
    if (!anim || talks.empty()) return;
    // The index goes straight into talks, so this relies on Range leaving out its upper bound: two
    // talks give 0 or 1.
    const int index = anim->engine().Rand().Range(0, static_cast<int>(talks.size()));
    anim->SetAnimation(0, talks[static_cast<size_t>(index)], false);
    anim->AddAnimation(0, idle, true, IdleDelay);
}

// Without an authored spot the character's own position serves, as it does in RewardLocation.
float NPCharacter::PlayerTargetX() const {
    const auto* spot = playerTargetLocation.Get();
    return spot ? spot->transform().Position().x : transform().Position().x;
}

engine::Vec3 NPCharacter::RewardLocation() const {
    const auto* spot = spawnLocation.Get();
    return spot ? spot->transform().Position() : transform().Position();
}

Services::DialoguePtr NPCharacter::GetDialog(int32_t level) const {
    // Exhaustion comes before the level, so even a first meeting gives no dialogue once it is set.
    if (exhaustedDialog) return nullptr;
    if (level == -1) return intro;
    if (level == 0) return postIntro;
    return daily;
}

void NPCharacter::ExhaustDialog() {
    // Only this call switches the collider off. SetExhaustedDialog changes the flag alone, so
    // clearing it there does not make the character tappable again.
    if (auto* box = gameObject().GetComponent<engine::physics::BoxCollider2D>()) box->SetEnabled(false);
    exhaustedDialog = true;
}

void NPCharacter::SaySomething() { PlayTalk(anim.Get(), animTalks, animIdle); }

void NPCharacter::ClickChar() {
    auto* a = anim.Get();
    if (!a) return;
    a->SetAnimation(0, animHi, false);
    a->AddAnimation(0, animIdle, true, IdleDelay);
}

void NPCharacter::Start() {
    location = Core::System::SceneContext::InScene(gameObject());
    if (auto* place = location.Get()) {
        place->Subscribe(EventHandler<Services::ObjectClick>(this, &NPCharacter::OnClickChar));
        place->Subscribe(EventHandler<Services::CharTalk>(this, &NPCharacter::OnCharTalk));
    }
}

void NPCharacter::OnClickChar(Services::ObjectClick click) {
    // Taps on other objects arrive on the same bus, so the objects' addresses are compared to pick
    // out this one.
    if (click.Target && &click.Target->gameObject() == &gameObject()) ClickChar();
}

void NPCharacter::OnCharTalk(Services::CharTalk talk) {
    // Matches by actor, not by object; a character without data stays silent.
    if (data && talk.Actor == data->Actor) SaySomething();
}

}  // namespace Tessarin::Corvantine::Gameplay::Components
