#pragma once
// The friend list's tab button.
#include "game/gameplay/components/TabPage.h"
#include "game/gameplay/contexts/FriendTabType.h"

namespace Tessarin::Corvantine::Gameplay::Components {

class FriendTab : public TabPage<Contexts::FriendTabType> {};

}  // namespace Tessarin::Corvantine::Gameplay::Components
