#pragma once
// The caption box that plays story talks on the new-game screens and the profile.
#include "engine/core/GameObject.h"
#include "game/gameplay/components/StoryCaption.h"

namespace Tessarin::Corvantine::Scenes {

// A box at the bottom of the canvas with the speaker and the line, and a full-screen tap
// catcher in front of everything else on that canvas (add it last).
Gameplay::Components::StoryCaption& AddStoryCaption(engine::GameObject& canvas);

}  // namespace Tessarin::Corvantine::Scenes
