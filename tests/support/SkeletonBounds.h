#pragma once
// How high a skeleton's drawn shapes reach, in world units, for tests that check a character
// stays whole in its camera's view.
#include "engine/core/GameObject.h"
#include "engine/skeleton/Skeleton.h"
#include "engine/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace testing_support {

// The highest point of any attached shape in skeleton space (`toWorld` identity) or through
// `toWorld`; the lowest float when nothing is drawn.
inline float SkeletonTop(const engine::skeleton::SkeletonAnimation& anim, const engine::Affine2& toWorld) {
    float top = std::numeric_limits<float>::lowest();
    const auto* skeleton = anim.GetSkeleton();
    if (!skeleton) return top;
    for (const auto& slot : skeleton->Slots()) {
        const auto* shape = slot.Shape();
        if (!shape) continue;
        const auto& bone = slot.GetBone().WorldTransform();
        const float h = shape->size.y * std::hypot(bone.c, bone.d), w = shape->size.x * std::hypot(bone.a, bone.b);
        const float angle = std::atan2(bone.b, bone.a) + shape->rotation * 3.14159265f / 180;
        const float half = (std::abs(std::cos(angle)) * h + std::abs(std::sin(angle)) * w) / 2;
        const engine::Vec2 centre = bone.Apply(shape->offset);
        top = std::max(top, toWorld.Apply({centre.x, centre.y + half}).y);
    }
    return top;
}

// Through the skeleton's own object, for one drawn in the world.
inline float SkeletonTop(const engine::skeleton::SkeletonAnimation& anim) {
    return SkeletonTop(anim, anim.gameObject().transform().LocalToWorld());
}

}  // namespace testing_support
