#pragma once
// The boutique popup slides in (Show) or out; the place suspends and resumes itself on it.
#include "game/core/system/IEvent.h"

namespace Tessarin::Corvantine::Gameplay::Services {

struct ShopPopup : Core::System::IEvent {
    explicit ShopPopup(bool show) : Show(show) {}
    bool Show;
};

}  // namespace Tessarin::Corvantine::Gameplay::Services
