#pragma once
// The parts of a place built in code, one function each: the dialogue box, the notification
// banner, the task panels, the edge pointer, a character with its marker and a short-task spot.
// Every place, map and story scene builds its parts from these through its own values.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/services/TaskEvents.h"

#include <string>

namespace Tessarin::Corvantine::Gameplay::Services {
class DialogueController;
class NotificationController;
class PointerHandler;
class TaskHandler;
}  // namespace Tessarin::Corvantine::Gameplay::Services
namespace Tessarin::Corvantine::Gameplay::Components {
class ClickTaskTarget;
}

namespace Tessarin::Corvantine::Scenes {

Gameplay::Services::DialogueController& BuildDialogueBox(engine::Scene& scene, int sortingOrder);
Gameplay::Services::NotificationController& BuildBanner(engine::GameObject& canvas);
// Sizes the banner's checklist to the places it lists.
void FitChecklist(Gameplay::Services::NotificationController& banner);
Gameplay::Services::TaskHandler& BuildTaskPanels(engine::Scene& scene, int sortingOrder);
Gameplay::Services::PointerHandler& BuildEdgePointer(engine::GameObject& canvas);
// A tappable character standing at `position` (its feet), with a bobbing marker over its head.
engine::GameObject& BuildCharacter(engine::Scene& scene, const std::string& name, const std::string& identifier,
                                   engine::Vec2 position, engine::Color color);
Gameplay::Components::ClickTaskTarget& BuildShortTaskSpot(engine::Scene& scene, const std::string& name,
                                                          engine::Vec2 position, Core::Services::TaskPtr task);

}  // namespace Tessarin::Corvantine::Scenes
