/*
 * Works out how many pixels one canvas unit covers, from the window size and the scaler on the
 * same object if there is one, and uses it to convert points between pixels and canvas units.
 */
#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasWalkPlan.h"

#include <cmath>

namespace engine::ui {

float CanvasScaler::ComputeScale(Vec2 screen) const {
    if (constantPixelSize) return scaleFactor;
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
    if (last.valid && last.screen == screen && last.reference == referenceResolution &&
        last.match == matchWidthOrHeight)
        return last.scale;
    // Blending logarithms lets opposite ratios cancel. At a match of 0.5, a screen twice as wide
    // and half as tall as the reference gives (1 + -1) / 2 = 0, so a scale of 1; a plain average
    // of 2 and 0.5 would give 1.25.
    const float logW = std::log2(screen.x / referenceResolution.x);
    const float logH = std::log2(screen.y / referenceResolution.y);
    const float scale = std::exp2(Lerp(logW, logH, Clamp01(matchWidthOrHeight)));
    last = {screen, referenceResolution, matchWidthOrHeight, scale, true};
    return scale;
}

Canvas::Canvas() = default;
Canvas::~Canvas() = default;

Vec2 Canvas::ScreenSize() const {
    auto& b = engine().Backend();
    return {static_cast<float>(b.Width()), static_cast<float>(b.Height())};
}

float Canvas::ScaleFactor() const {
    if (auto* scaler = gameObject().GetComponent<CanvasScaler>()) return scaler->ComputeScale(ScreenSize());
    return 1;
}

Rect Canvas::RootRect() const { return RootRect(ScreenSize(), ScaleFactor()); }

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
    const float f = ScaleFactor();
    return {screen.x / f, (ScreenSize().y - screen.y) / f};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const {
    const float f = ScaleFactor();
    return {canvas.x * f, ScreenSize().y - canvas.y * f};
}

}  // namespace engine::ui
