#pragma once
// The small arrow in a speech box that tells a player the line is done and a tap goes on.
// It shows only while the whole line is out and no choices wait, bobbing gently.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace Tessarin::Corvantine::Gameplay::Services {
class DialogueController;
}

namespace Tessarin::Corvantine::Gameplay::Components {

class DialogueNextHint : public engine::Component {
public:
    engine::Ref<Services::DialogueController> dialogue;  // authored
    engine::Ref<engine::GameObject> arrow;               // authored: a child of this object

    static constexpr float BobHeight = 6;  // canvas units
    static constexpr float BobSpeed = 6;   // radians a second

protected:
    void Start() override;
    void Update() override;

private:
    float restY = 0;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
