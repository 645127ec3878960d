#pragma once
// The "StarExplosion" pool template: a short burst of star sparks shown where the player picks
// up currency. It plays each time it is activated and switches itself off once it is over, so
// the pool gets the copy back.
#include "game/core/services/ObjectTemplate.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace Tessarin::Corvantine::Core {

inline constexpr const char* StarExplosionName = "StarExplosion";

engine::GameObject& BuildStarExplosion(engine::Scene& scene);
ObjectTemplate StarExplosionTemplate();

}  // namespace Tessarin::Corvantine::Core
