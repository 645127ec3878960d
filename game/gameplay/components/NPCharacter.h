#pragma once
// A friendly character standing in a place: its skeleton, its asset, the spot where the player
// stands to talk and where its reward pickups appear, and its three talks (first meeting,
// follow-up, daily). The same object carries a ClickTarget named for the character and a box.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/data/so/NPCharacter.h"
#include "game/gameplay/components/CharTalk.h"
#include "game/gameplay/components/InteractionEvents.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::skeleton {
class SkeletonAnimation;
}
namespace Tessarin::Corvantine::Core::System {
class SceneContext;
}

namespace Tessarin::Corvantine::Gameplay::Components {

class NPCharacter : public engine::Component {
public:
    // Authored.
    std::string animHi = "hi", animIdle = "idle";
    std::vector<std::string> animTalks{"talk", "talk_nod"};
    engine::Ref<engine::skeleton::SkeletonAnimation> anim;
    std::shared_ptr<const Core::Data::SO::NPCharacter> data;
    engine::Ref<engine::GameObject> playerTargetLocation, spawnLocation;
    // Dialogs.
    Services::DialoguePtr intro, postIntro, daily;

    const std::shared_ptr<const Core::Data::SO::NPCharacter>& Data() const { return data; }
    const Services::DialoguePtr& Intro() const { return intro; }
    const Services::DialoguePtr& PostIntro() const { return postIntro; }
    const Services::DialoguePtr& Daily() const { return daily; }
    bool ExhaustedDialog() const { return exhaustedDialog; }
    void SetExhaustedDialog(bool exhausted) { exhaustedDialog = exhausted; }
    float PlayerTargetX() const;
    engine::Vec3 RewardLocation() const;

    // Intro at -1, PostIntro at 0, Daily above; none once exhausted.
    Services::DialoguePtr GetDialog(int32_t level) const;
    // No more talks this visit: the tap collider is switched off.
    void ExhaustDialog();
    void SaySomething();
    void ClickChar();

protected:
    void Start() override;

private:
    void OnClickChar(Services::ObjectClick click);
    void OnCharTalk(Services::CharTalk talk);

    engine::Ref<Core::System::SceneContext> location;  // the scene whose bus it listens on
    bool exhaustedDialog = false;
};

// Plays one of the talk animations once and goes back to idle after two seconds; an empty list
// of talk animations plays nothing.
void PlayTalk(engine::skeleton::SkeletonAnimation* anim, const std::vector<std::string>& talks,
              const std::string& idle);

}  // namespace Tessarin::Corvantine::Gameplay::Components
