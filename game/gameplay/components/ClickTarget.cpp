/*
 * Puts its object on the "Clickable" layer at start, replacing whatever layer was authored on it.
 */
#include "game/gameplay/components/ClickTarget.h"

#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"

namespace Tessarin::Corvantine::Gameplay::Components {

void ClickTarget::Start() { gameObject().layer = engine::physics::LayerMask::NameToLayer("Clickable"); }

}  // namespace Tessarin::Corvantine::Gameplay::Components
