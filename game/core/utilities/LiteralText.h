#pragma once
// Text typed by the player (the display name) shown as typed on labels that read colour and
// style tags: a zero-width space after each '<' keeps "<b>" from being taken as a tag.
#include <string>
#include <string_view>

namespace Tessarin::Corvantine::Core::Utilities {

std::string LiteralText(std::string_view typed);

}  // namespace Tessarin::Corvantine::Core::Utilities
