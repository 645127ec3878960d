#pragma once
// Position, rotation (degrees about z) and scale, relative to the parent object.
#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : owner(owner) {}

    Vec3 LocalPosition() const { return localPosition; }
    void SetLocalPosition(Vec3 p) {
        localPosition = p;
        localStale = true;
    }
    float LocalRotation() const { return localRotation; }
    void SetLocalRotation(float degrees) {
        localRotation = degrees;
        localStale = true;
    }
    Vec3 LocalScale() const { return localScale; }
    void SetLocalScale(Vec3 s) {
        localScale = s;
        localStale = true;
    }

    Vec3 Position() const;
    void SetPosition(Vec3 world);
    float Rotation() const;
    Vec2 LossyScale() const;

    // Local to world (x, y); z is carried separately as the world depth.
    Affine2 LocalToWorld() const;
    // Kept until the next change of position, rotation or scale (most objects stand still, and
    // every frame's drawing asks for it).
    const Affine2& LocalMatrix() const {
        if (localStale) RefreshLocal();
        return local;
    }

    GameObject& gameObject() const { return owner; }
    Transform* Parent() const;

private:
    void RefreshLocal() const;

    GameObject& owner;
    Vec3 localPosition;
    float localRotation = 0;
    Vec3 localScale{1, 1, 1};
    mutable bool localStale = true;
    mutable Affine2 local;
};

}  // namespace engine
