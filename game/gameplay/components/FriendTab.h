#pragma once
// The friend list's tab button.
#include "game/gameplay/components/TabPage.h"
#include "game/core/data/FriendTabType.h"

namespace Tessarin::Corvantine::Gameplay::Components {

class FriendTab : public TabPage<Contexts::FriendTabType> {};

}  // namespace Tessarin::Corvantine::Gameplay::Components
