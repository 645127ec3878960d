/*
 * Start and LateUpdate both call RefreshScaler with zeros, which makes it read the current screen
 * size. seenScreen holds the size of the last automatic refresh, so LateUpdate does nothing until
 * the size changes.
 */
#include "game/core/utilities/UIScaler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Screen.h"

#include <charconv>
#include <string>

namespace Tessarin::Corvantine::Core::Utilities {

namespace {
std::string Shortest(float value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}
}  // namespace

void UIScaler::Start() {
    seenScreen = engine::ui::Screen::Size(engine());
    RefreshScaler(0, 0);
}

void UIScaler::LateUpdate() {
    // A desktop window can be resized, even from portrait to landscape.
    const engine::Vec2 screen = engine::ui::Screen::Size(engine());
    if (screen == seenScreen) return;
    seenScreen = screen;
    RefreshScaler(0, 0);
}

void UIScaler::RefreshScaler(int width, int height) {
    auto* scaler = gameObject().GetComponent<engine::ui::CanvasScaler>();
    if (!scaler) return;
    // A single zero replaces both values, so a width given with height 0 is ignored too.
    if (width == 0 || height == 0) {
        const engine::Vec2 screen = engine::ui::Screen::Size(engine());
        width = static_cast<int>(screen.x);
        height = static_cast<int>(screen.y);
    }
    // Divided as floats, since integer division would give 0 for every portrait size. 1080 x 1920
    // gives 0.5625 and matches the width (0); 1536 x 2048 gives 0.75 and matches the height (1).
    const float ratio = static_cast<float>(width) / static_cast<float>(height);
    scaler->matchWidthOrHeight = ratio < WidthMatchBelowRatio ? 0.0f : 1.0f;
    engine::Log::Info("Screen Ratio: " + Shortest(ratio) + ", Match: " + Shortest(scaler->matchWidthOrHeight) +
                      ", Width: " + std::to_string(width) + ", Height: " + std::to_string(height));
}

}  // namespace Tessarin::Corvantine::Core::Utilities
