/*
 * Numbers the character-creation tabs and the tutorial steps; a tab's step is its number plus one,
 * so Hair is 1 and hair is 2.
 */
#pragma once
#include <cstdint>
#include <string_view>

namespace Tessarin::Corvantine::Gameplay::Services {

enum class CharTabType : int32_t { Face = 0, Hair = 1, Eyes = 2 };
// The character-creation tutorial's step.
enum class IntroState : int32_t { init = 0, face = 1, hair = 2, eye = 3 };

constexpr std::string_view CharTabName(CharTabType tab) {
    switch (tab) {
        case CharTabType::Hair: return "Hair";
        case CharTabType::Eyes: return "Eyes";
        // Also catches numbers outside the enum.
        default: return "Face";
    }
}

}  // namespace Tessarin::Corvantine::Gameplay::Services
