#pragma once
// The small arrow in a speech box that tells a player the line is done and a tap goes on.
// It shows only while the whole line is out and no choices wait, bobbing gently.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/InterfaceRef.h"
#include "engine/core/Object.h"
#include "game/gameplay/components/LineProgress.h"

namespace Tessarin::Corvantine::Gameplay::Components {

class DialogueNextHint : public engine::Component {
public:
    // Authored: the dialogue player (a component that answers LineProgress) and the arrow, a
    // child of this object.
    engine::InterfaceRef<LineProgress> dialogue;
    engine::Ref<engine::GameObject> arrow;

    static constexpr float BobHeight = 6;  // canvas units
    static constexpr float BobSpeed = 6;   // radians a second

protected:
    void Start() override;
    void Update() override;

private:
    float restY = 0;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
