#pragma once
// 2D colliders for point picks. A collider follows its object's world transform (position,
// rotation, scale) and sits on its object's layer; it is found only while it is enabled and its
// object is active.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine::physics {

class Collider2D : public Component {
public:
    Vec2 offset;  // local units, from the object's origin

    // Whether a world point lies inside (edges included), ignoring enabled and layer.
    virtual bool Contains(Vec2 worldPoint) const = 0;
    int Layer() const;
};

// A box of `size` local units centred on `offset`; rotation and non-uniform scale turn it.
class BoxCollider2D : public Collider2D {
public:
    Vec2 size{1, 1};
    bool Contains(Vec2 worldPoint) const override;
};

// A circle of `radius` local units around `offset`. It stays a circle under non-uniform
// scale: the radius grows with the larger axis scale.
class CircleCollider2D : public Collider2D {
public:
    float radius = 0.5f;
    bool Contains(Vec2 worldPoint) const override;
};

}  // namespace engine::physics
