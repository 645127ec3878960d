#pragma once
// A skeleton drawn on a canvas (portraits, the avatar on a screen): the same tracks, skins and
// attachments as SkeletonAnimation, drawn inside the object's UI rectangle instead of the world,
// under the canvas's groups and masks. The world pass skips it.
#include "engine/skeleton/SkeletonAnimation.h"

#include <vector>

namespace engine::skeleton {

class SkeletonGraphic : public SkeletonAnimation, public render::CanvasDrawable {
public:
    Vec2 pivot{0.5f, 0};  // where the skeleton's origin sits in the rectangle (0..1, y up)
    float scale = 100;    // canvas units per skeleton unit

    void Draw(const Affine2&, std::vector<render::DrawCommand>&) const override {}
    void DrawOnCanvas(const Affine2& rectToScreen, Vec2 size, float alpha, Rect clip,
                      render::DrawList& out) const override;

private:
    mutable std::vector<render::DrawCommand> scratch;  // capacity kept between frames
};

}  // namespace engine::skeleton
