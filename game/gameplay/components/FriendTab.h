#pragma once
// The friend list's tab button.
#include "game/core/data/FriendTabType.h"
#include "game/gameplay/components/TabPage.h"

namespace Tessarin::Corvantine::Gameplay::Components {

class FriendTab : public TabPage<Contexts::FriendTabType> {};

}  // namespace Tessarin::Corvantine::Gameplay::Components
