#pragma once
// The player's character as every scene that shows it builds it: a skeleton (in the world or on
// a canvas) with the avatar service `Human` and its authored animation names and catalogue.
// The caller adds the returned service to its context's service list.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "game/gameplay/services/Human.h"

#include <string>

namespace Tessarin::Corvantine::Scenes {

inline constexpr const char* CharacterSkeleton = "skeletons/character";

// Authored values of the avatar service, around an existing skeleton component.
Gameplay::Services::Human& AddHuman(engine::GameObject& holder, engine::skeleton::SkeletonAnimation& skeleton);

// A character standing in the world at `position` (feet at the origin of its object).
Gameplay::Services::Human& AddWorldAvatar(engine::Scene& scene, const std::string& name, engine::Vec3 position,
                                          int sortingOrder);

// A character drawn on a canvas inside a box (feet at the bottom centre), `scale` canvas units
// per skeleton unit.
Gameplay::Services::Human& AddCanvasAvatar(engine::GameObject& parent, const std::string& name, engine::Vec2 position,
                                           engine::Vec2 size, float scale);

}  // namespace Tessarin::Corvantine::Scenes
