#pragma once
#include "game/core/data/Attribute.h"
#include "game/core/system/IEvent.h"

#include <cstdint>

namespace Tessarin::Corvantine::Core::Services {

// A base stat of the player changed; announced on the application bus by the player data service.
struct StatChanged : System::IEvent {
    StatChanged(Data::Attribute statType, int32_t newValue) : StatType(statType), NewValue(newValue) {}
    Data::Attribute StatType;
    int32_t NewValue;  // the stat's new base value
};

}  // namespace Tessarin::Corvantine::Core::Services
