/*
 * Turns anchors, pivot, position and size into a rectangle inside a given parent, and sets up two
 * common layouts in one call. The setters only store fields, so RectSize and LastRect keep the old
 * result until ComputeRect runs again.
 */
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Rect RectTransform::ComputeRect(const Rect& parent) const {
    const float minX = parent.x + parent.w * anchorMin.x;
    const float maxX = parent.x + parent.w * anchorMax.x;
    const float minY = parent.y + parent.h * anchorMin.y;
    const float maxY = parent.y + parent.h * anchorMax.y;
    const float w = (maxX - minX) + sizeDelta.x;
    const float h = (maxY - minY) + sizeDelta.y;
    // The pivot sits at the anchor reference point plus the anchored position.
    const float refX = minX + (maxX - minX) * pivot.x;
    const float refY = minY + (maxY - minY) * pivot.y;
    const float px = refX + anchoredPosition.x;
    const float py = refY + anchoredPosition.y;
    Rect r{px - w * pivot.x, py - h * pivot.y, w, h};
    lastSize = {w, h};
    lastRect = r;
    return r;
}

RectTransform& RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    pivot = {0.5f, 0.5f};
    anchoredPosition = {(left - right) / 2, (bottom - top) / 2};
    // Stretch(10, 0, 30, 0) in a parent 200 wide stores position -10 and size -40, so ComputeRect
    // gives width 160 from x 10 to 170.
    sizeDelta = {-(left + right), -(bottom + top)};
    return *this;
}

RectTransform& RectTransform::Anchor(Vec2 anchor, Vec2 pos, Vec2 size, Vec2 pivot_) {
    anchorMin = anchorMax = anchor;
    anchoredPosition = pos;
    sizeDelta = size;
    pivot = pivot_;
    return *this;
}

}  // namespace engine::ui
