#pragma once
// The friend list's pictures, drawn from shapes: a portrait per character and rival under the
// names their assets use ("sprites/portraits/<id>"). Defined once per run.
#include "game/core/data/GameDatabase.h"

namespace Tessarin::Corvantine::Scenes {

void DefinePortraitSprites(const Core::Data::GameDatabase& world);

}  // namespace Tessarin::Corvantine::Scenes
