#include "engine/skeleton/SkeletonGraphic.h"

namespace engine::skeleton {

void SkeletonGraphic::DrawOnCanvas(const Affine2& rectToScreen, Vec2 size, float alpha, Rect clip,
                                   render::DrawList& out) const {
    const Skeleton* s = GetSkeleton();
    if (!s || alpha <= 0) return;
    // Skeleton space is y up with its origin at the pivot; the rectangle's box is y down.
    const Affine2 skeletonToBox{scale, 0, 0, -scale, pivot.x * size.x, (1 - pivot.y) * size.y};
    scratch.clear();
    s->Draw(rectToScreen * skeletonToBox, scratch);
    for (render::DrawCommand& c : scratch) {
        c.color.a *= alpha;
        c.color2.a *= alpha;
        c.clip = clip;
        out.Add(c);
    }
}

}  // namespace engine::skeleton
