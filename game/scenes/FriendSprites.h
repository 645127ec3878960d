#pragma once
// Every character's and rival's portrait, drawn from shapes in the colours of their authored look
// (their skin's face, their hair), under the names their assets use ("sprites/portraits/<id>").
// Defined once per run, by whichever screen shows a portrait first; all draw the same person.
#include "game/core/data/GameDatabase.h"

#include <string>

namespace Tessarin::Corvantine::Scenes {

void DefinePortraitSprites(const Core::Data::GameDatabase& world, const std::string& sceneName);

}  // namespace Tessarin::Corvantine::Scenes
