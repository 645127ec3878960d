#pragma once
// The rooftop gym, where Barnes trains his class. The banner shows on entry only while the
// player is exploring the district.
#include "game/gameplay/contexts/OneCharacterPlace.h"

namespace Tessarin::Corvantine::Gameplay::Contexts {

class RooftopGym : public OneCharacterPlace {
protected:
    bool ShowsBannerAt(Core::Data::GameState step) const override {
        return step == Core::Data::GameState::ExploreHarlem;
    }
};

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
