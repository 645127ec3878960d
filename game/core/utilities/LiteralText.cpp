/*
 * Copies the text byte by byte and puts the three UTF-8 bytes of U+200B after each '<'; other
 * bytes pass unchanged.
 */
#include "game/core/utilities/LiteralText.h"

namespace Tessarin::Corvantine::Core::Utilities {

std::string LiteralText(std::string_view typed) {
    constexpr std::string_view ZeroWidthSpace = "\xE2\x80\x8B";
    std::string out;
    out.reserve(typed.size());
    for (char c : typed) {
        out += c;
        if (c == '<') out += ZeroWidthSpace;
    }
    return out;
}

}  // namespace Tessarin::Corvantine::Core::Utilities
