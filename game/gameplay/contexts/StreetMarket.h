#pragma once
// The street market, where Kei runs his vintage stall. From the district exploration on, the
// banner shows the current step's message on entry.
#include "game/gameplay/contexts/OneCharacterPlace.h"

namespace Tessarin::Corvantine::Gameplay::Contexts {

class StreetMarket : public OneCharacterPlace {
protected:
    bool ShowsBannerAt(Core::Data::GameState step) const override {
        return step >= Core::Data::GameState::ExploreHarlem;
    }
};

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
