/*
 * Builds the burst as a root object with a child, each with its own one-shot particle system.
 * OneShot gives both the shared settings first, and the builder then sets what differs. With a
 * zero emission rate, particles come from the listed bursts alone.
 */
#include "game/core/services/StarExplosion.h"

#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"

namespace Tessarin::Corvantine::Core {

namespace {
constexpr engine::Color Gold{1.0f, 0.86f, 0.35f, 1};
// Zero alpha here and in FadedGold makes particles fade out instead of vanishing.
constexpr engine::Color FadedPink{1.0f, 0.55f, 0.80f, 0};
constexpr engine::Color White{1, 1, 1, 1};
constexpr engine::Color FadedGold{1.0f, 0.92f, 0.55f, 0};
// Above the place sprites and pickups.
constexpr int SortingOrder = 200;

void OneShot(engine::render::ParticleSystem& p, float duration) {
    p.duration = duration;
    p.looping = false;
    p.playOnAwake = true;
    p.rateOverTime = 0;
    p.spread = 360;
    p.sortingOrder = SortingOrder;
}
}  // namespace

engine::GameObject& BuildStarExplosion(engine::Scene& scene) {
    using engine::render::ParticleSystem;
    engine::GameObject& root = scene.CreateObject(StarExplosionName);

    // The root's effect outlasts the sparkles, so switching it off ends the whole burst.
    auto& stars = root.AddComponent<ParticleSystem>();
    OneShot(stars, 0.6f);
    stars.stopAction = engine::render::StopAction::Disable;
    stars.maxParticles = 18;
    // All 14 stars start at once and live up to 0.7 s, past the 0.6 s duration.
    stars.bursts = {{0, 14}};
    stars.startLifetime = {0.45f, 0.7f};
    stars.startSpeed = {1.6f, 3.0f};
    stars.startSize = {0.10f, 0.20f};
    stars.gravity = {0, -3.5f};
    stars.shapeRadius = 0.1f;
    stars.startColor = Gold;
    stars.endColor = FadedPink;
    stars.endSizeScale = 0.3f;

    engine::GameObject& glints = scene.CreateObject("Sparkles", &root);
    auto& sparkles = glints.AddComponent<ParticleSystem>();
    OneShot(sparkles, 0.3f);
    sparkles.maxParticles = 12;
    // Two waves, 10 in all, fit the cap of 12; the last ends by 0.12 + 0.35 = 0.47 s.
    sparkles.bursts = {{0, 6}, {0.12f, 4}};
    sparkles.startLifetime = {0.2f, 0.35f};
    sparkles.startSpeed = {0.4f, 1.2f};
    sparkles.startSize = {0.05f, 0.09f};
    sparkles.shapeRadius = 0.35f;
    sparkles.startColor = White;
    sparkles.endColor = FadedGold;
    // Must follow OneShot, which sets the shared order; one higher draws the sparkles over the
    // stars.
    sparkles.sortingOrder = SortingOrder + 1;
    return root;
}

ObjectTemplate StarExplosionTemplate() { return {StarExplosionName, &BuildStarExplosion}; }

}  // namespace Tessarin::Corvantine::Core
