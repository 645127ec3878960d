#pragma once
// What a reward pickup asks of the place it lies in: where it may land, who pays its task, and
// the HUD its icons fly to. The place answers.
#include "engine/core/Math.h"

#include <string>

namespace Tessarin::Corvantine::Gameplay::Components {

class CurrencyTargets;

class PickupPlace {
public:
    // Within the camera's reach with this radius (and in view, when asked).
    virtual bool Reaches(engine::Vec2 at, float radius, bool inView) const = 0;
    // Whether the player's figure would hide a pickup there.
    virtual bool HidesUnderPlayer(engine::Vec2 at, float radius) const = 0;
    virtual bool CollectTaskReward(const std::string& taskId) = 0;
    virtual CurrencyTargets* Hud() const = 0;

protected:
    ~PickupPlace() = default;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
