#pragma once
// One tap target that can still be tapped, with the seconds it has left.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

namespace Tessarin::Scripts::Runtime::Gameplay::Contexts {

struct TapObject {
    engine::Ref<engine::GameObject> Target;
    float Lifetime = 0;
    engine::Ref<engine::ui::Image> Timer;  // the radial fill that empties with Lifetime
};

}  // namespace Tessarin::Scripts::Runtime::Gameplay::Contexts
