#pragma once
// Point queries against the 2D colliders of every loaded scene.
// Which collider is on top, when several hold the point: the one whose object is nearest the
// camera, i.e. has the lowest world z (the camera sits at negative z looking towards +z); at
// equal z, the one created last. Disabled colliders and colliders of inactive objects are
// never hit.
#include "engine/core/Math.h"
#include "engine/physics/LayerMask.h"

#include <vector>

namespace engine {
class Engine;
}

namespace engine::physics {

class Collider2D;

class Physics2D {
public:
    // The topmost collider holding the point on a layer of the mask, or null. Allocates nothing.
    static Collider2D* OverlapPoint(Engine& engine, Vec2 worldPoint, int layerMask = LayerMask::Everything);
    // Every such collider, topmost first, into a list the caller keeps (cleared first; its
    // capacity is reused). Returns the count.
    static int OverlapPointAll(Engine& engine, Vec2 worldPoint, int layerMask, std::vector<Collider2D*>& results);
    static std::vector<Collider2D*> OverlapPointAll(Engine& engine, Vec2 worldPoint,
                                                    int layerMask = LayerMask::Everything);
    // Whether a sits above b by the rule above.
    static bool IsAbove(const Collider2D& a, const Collider2D& b);
};

}  // namespace engine::physics
