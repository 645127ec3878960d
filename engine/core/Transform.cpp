/*
 * Derives world placement from local values by walking up the parent chain on every call. Only the
 * local matrix is cached, so children see a moved parent at once and no change has to be passed
 * down.
 */
#include "engine/core/Transform.h"

#include "engine/core/GameObject.h"

#include <numbers>

namespace engine {

namespace {
constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;
}

Transform* Transform::Parent() const {
    auto* p = owner.Parent();
    return p ? &p->transform() : nullptr;
}

void Transform::RefreshLocal() const {
    local = Affine2::Translate(localPosition.x, localPosition.y) * Affine2::Rotate(localRotation * DegToRad) *
            Affine2::Scale(localScale.x, localScale.y);
    localStale = false;
}

Affine2 Transform::LocalToWorld() const {
    const Transform* p = Parent();
    return p ? p->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

Vec3 Transform::Position() const {
    const Transform* p = Parent();
    if (!p) return localPosition;
    const Vec2 xy = p->LocalToWorld().Apply(localPosition.xy());
    // Depth only adds up, untouched by the parents' rotation or scale: local z 2 under a parent at
    // world z 5 gives 7.
    return {xy, p->Position().z + localPosition.z};
}

void Transform::SetPosition(Vec3 world) {
    const Transform* p = Parent();
    if (!p) {
        SetLocalPosition(world);
        return;
    }
    // The reverse of Position(): the world point is brought into the parent's space, then stored
    // as local.
    const Vec2 inParent = p->LocalToWorld().Inverse().Apply(world.xy());
    SetLocalPosition({inParent, world.z - p->Position().z});
}

float Transform::Rotation() const {
    const Transform* p = Parent();
    return p ? p->Rotation() + localRotation : localRotation;
}

// Multiplies axis by axis and ignores rotation: (2, 1) under (3, 3) gives (6, 3), but under a
// turned parent with unequal scale the result is only approximate.
Vec2 Transform::LossyScale() const {
    const Transform* p = Parent();
    const Vec2 s{localScale.x, localScale.y};
    if (!p) return s;
    const Vec2 ps = p->LossyScale();
    return {s.x * ps.x, s.y * ps.y};
}

}  // namespace engine
