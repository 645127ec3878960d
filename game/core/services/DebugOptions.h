#pragma once
// What the developer overlay shows and passes on; a flag set, authored on the overlay.
#include <cstdint>

namespace Tessarin::Corvantine::Core::Services {

enum class DebugOptions : int32_t {
    None = 0,
    ShowStats = 1,
    ShowDebugTexts = 2,
    ShowDebugGeometry = 4,
    ShowOnScreenLogs = 8,
    ShowLogs = 16,
    SaveLogs = 32,  // kept for authored values; nothing reads it
};

constexpr DebugOptions operator|(DebugOptions a, DebugOptions b) {
    return static_cast<DebugOptions>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr DebugOptions operator&(DebugOptions a, DebugOptions b) {
    return static_cast<DebugOptions>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}
constexpr bool HasFlag(DebugOptions options, DebugOptions flag) { return (options & flag) != DebugOptions::None; }

// Stats and platform logging: what a fresh overlay starts with.
inline constexpr DebugOptions DefaultDebugOptions = DebugOptions::ShowStats | DebugOptions::ShowLogs;

}  // namespace Tessarin::Corvantine::Core::Services
