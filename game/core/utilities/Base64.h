#pragma once
// Standard Base64 (RFC 4648 alphabet, "=" padding, no line breaks).
#include <optional>
#include <string>
#include <string_view>

namespace Tessarin::Corvantine::Core::Utilities {

class Base64 {
public:
    static std::string Encode(std::string_view bytes);
    // Nothing when the text is not Base64. ASCII white space is skipped, so a file that gained a
    // line break in an editor still reads.
    static std::optional<std::string> Decode(std::string_view text);
};

}  // namespace Tessarin::Corvantine::Core::Utilities
