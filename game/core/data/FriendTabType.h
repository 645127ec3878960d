/*
 * Numbers the friend and rival tabs and names them; every value other than Rival, even one outside
 * the enum, yields "Friend".
 */
#pragma once
#include <cstdint>
#include <string_view>

namespace Tessarin::Corvantine::Gameplay::Contexts {

enum class FriendTabType : int32_t { Friend = 0, Rival = 1 };

constexpr std::string_view FriendTabName(FriendTabType tab) { return tab == FriendTabType::Rival ? "Rival" : "Friend"; }

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
