#pragma once
// A rival standing in a place: it plays a talk animation on each of its lines.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/data/so/Rival.h"
#include "game/gameplay/components/CharTalk.h"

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

class RivalCharacter : public engine::Component {
public:
    // Authored.
    std::string animHi = "hi", animIdle = "idle";
    // One entry is picked at random per line; an empty list keeps the rival still.
    std::vector<std::string> animTalks{"talk", "talk_nod"};
    engine::Ref<engine::skeleton::SkeletonAnimation> anim;
    // The Actor in this data decides which talk events the rival answers.
    std::shared_ptr<const Core::Data::SO::Rival> dataEnemy;

    const std::shared_ptr<const Core::Data::SO::Rival>& DataEnemy() const { return dataEnemy; }
    void SaySomething();

protected:
    void Start() override;

private:
    void OnCharTalk(Services::CharTalk talk);
    engine::Ref<Core::System::SceneContext> location;  // the scene whose bus it listens on
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
