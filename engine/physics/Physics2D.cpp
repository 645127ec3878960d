/*
 * Answers point queries by scanning every Collider2D the engine enumerates. The single and list
 * queries share one hit test and one ordering, so the single result is what the list would put
 * first.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

#include <algorithm>

namespace engine::physics {

namespace {
bool Hits(const Collider2D& c, Vec2 point, int mask) {
    // The virtual shape test comes last, so it runs only for enabled colliders on a wanted layer.
    // A layer outside 0..31 has no bit and misses even the Everything mask.
    return c.enabled() && LayerMask::Contains(mask, c.Layer()) && c.Contains(point);
}
}  // namespace

bool Physics2D::IsAbove(const Collider2D& a, const Collider2D& b) {
    const float za = a.transform().Position().z, zb = b.transform().Position().z;
    if (za != zb) return za < zb;
    // Ids settle equal depths, which keeps the order independent of the scan.
    return a.InstanceId() > b.InstanceId();
}

Collider2D* Physics2D::OverlapPoint(Engine& engine, Vec2 worldPoint, int layerMask) {
    Collider2D* best = nullptr;
    engine.ForEachObjectOfType<Collider2D>([&](Collider2D* c) {
        if (Hits(*c, worldPoint, layerMask) && (!best || IsAbove(*c, *best))) best = c;
    });
    return best;
}

int Physics2D::OverlapPointAll(Engine& engine, Vec2 worldPoint, int layerMask, std::vector<Collider2D*>& results) {
    results.clear();
    engine.ForEachObjectOfType<Collider2D>([&](Collider2D* c) {
        if (Hits(*c, worldPoint, layerMask)) results.push_back(c);
    });
    std::sort(results.begin(), results.end(), [](const Collider2D* a, const Collider2D* b) { return IsAbove(*a, *b); });
    return static_cast<int>(results.size());
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Engine& engine, Vec2 worldPoint, int layerMask) {
    std::vector<Collider2D*> results;
    OverlapPointAll(engine, worldPoint, layerMask, results);
    return results;
}

}  // namespace engine::physics
