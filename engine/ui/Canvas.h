#pragma once
// A UI root. Overlay canvases draw over everything; camera canvases draw right after the world.
// The scaler fits a reference resolution (1080 x 1920 portrait) to the screen.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <memory>

namespace engine::ui {

struct CanvasWalkPlan;

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera };

class CanvasScaler : public Component {
public:
    Vec2 referenceResolution{1080, 1920};
    float matchWidthOrHeight = 0.5f;  // 0 width, 1 height, blended logarithmically
    bool constantPixelSize = false;
    float scaleFactor = 1;  // with constantPixelSize

    float ComputeScale(Vec2 screen) const;

private:
    // The last answer and what it was worked out from: every walk of the canvas asks, and the
    // settings rarely change.
    struct Answer {
        Vec2 screen, reference;
        float match = 0;
        float scale = 0;
        bool valid = false;
    };
    mutable Answer last;
};

class Canvas : public Component {
public:
    static constexpr bool IndexedByType = true;  // every frame's drawing lists the root canvases
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    int sortingOrder = 0;

    Canvas();
    ~Canvas() override;

    // Canvas units per pixel inverse: pixels = units * ScaleFactor().
    float ScaleFactor() const;
    Vec2 ScreenSize() const;
    // The whole canvas in canvas units (origin bottom-left).
    Rect RootRect() const;
    // The safe area in canvas units (the whole window on a desktop).
    // Screen point (pixels, top-left origin) to canvas units (bottom-left origin) and back.
    Vec2 ScreenToCanvas(Vec2 screen) const;
    Vec2 CanvasToScreen(Vec2 canvas) const;

private:
    friend class UILayout;
    // The whole canvas for a screen size and scale factor already found.
    static Rect RootRect(Vec2 screen, float scale) { return {0, 0, screen.x / scale, screen.y / scale}; }
    std::unique_ptr<CanvasWalkPlan> walkPlan;  // UILayout's, made by the first walk
};

}  // namespace engine::ui
