#include "engine/physics/Collider2D.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>

namespace engine::physics {

namespace {
// A transform scaled to nothing on an axis has no area to hit.
constexpr float MinDeterminant = 1e-12f;
}  // namespace

int Collider2D::Layer() const { return gameObject().layer; }

bool BoxCollider2D::Contains(Vec2 worldPoint) const {
    const Affine2 toWorld = transform().LocalToWorld();
    if (std::fabs(toWorld.Determinant()) < MinDeterminant) return false;
    const Vec2 local = toWorld.Inverse().Apply(worldPoint) - offset;
    const float hx = std::fabs(size.x) / 2, hy = std::fabs(size.y) / 2;
    return std::fabs(local.x) <= hx && std::fabs(local.y) <= hy;
}

bool CircleCollider2D::Contains(Vec2 worldPoint) const {
    const Affine2 m = transform().LocalToWorld();
    // Lengths of the matrix's axes: the world scale, including every parent's rotation.
    const float sx = std::sqrt(m.a * m.a + m.b * m.b);
    const float sy = std::sqrt(m.c * m.c + m.d * m.d);
    const float r = std::fabs(radius) * std::max(sx, sy);
    if (!(r > 0)) return false;
    return (worldPoint - m.Apply(offset)).SqrMagnitude() <= r * r;
}

}  // namespace engine::physics
