/*
 * Simulates particles in a fixed array whose first `alive` slots are the live ones. Each step
 * sizes the array, ages and compacts the survivors, emits new particles while playing, and finally
 * checks whether the stop action is due. Drawing only reads that state and turns each visible
 * particle into a circle command.
 */
#include "engine/render/ParticleSystem.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine::render {

namespace {
constexpr float Deg2Rad = std::numbers::pi_v<float> / 180.0f;

float Pick(Random& rng, const ParticleRange& range) { return rng.Range(range.min, range.max); }
}  // namespace

void ParticleSystem::OnEnable() {
    if (playOnAwake) Play();
}

void ParticleSystem::OnDisable() {
    // Play does nothing while `playing` is set, so it must be cleared here for the effect to
    // restart on the next enable.
    playing = false;
    stopPending = false;
    Clear();
}

void ParticleSystem::Update() { Simulate(engine().Clock().deltaTime); }

void ParticleSystem::Play() {
    if (playing) return;
    playing = true;
    stopPending = true;
    time = 0;
    rateCarry = 0;
}

void ParticleSystem::Stop() { playing = false; }

void ParticleSystem::Clear() { alive = 0; }

void ParticleSystem::Emit(int count) {
    Warm();
    // Particles beyond the free slots are dropped, not queued.
    for (int i = 0; i < count && alive < static_cast<int>(particles.size()); ++i) Spawn();
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) return;
    Warm();
    // Ageing precedes emission, so new particles are first drawn at age zero, where they were
    // spawned.
    Age(dt);
    if (playing) Advance(dt);
    Finish();
}

// The one allocation: when the capacity is first known or is changed.
void ParticleSystem::Warm() {
    const size_t capacity = static_cast<size_t>(std::max(0, maxParticles));
    if (particles.size() == capacity) return;
    particles.resize(capacity);
    // Shrinking cuts off the end of the array, which loses the newest particles.
    alive = std::min(alive, static_cast<int>(capacity));
}

// Compacts in place so the survivors keep their emission order (older ones draw first).
void ParticleSystem::Age(float dt) {
    int kept = 0;
    for (int i = 0; i < alive; ++i) {
        Particle p = particles[static_cast<size_t>(i)];
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        // Velocity is updated before position, so gravity already affects the movement of this
        // step.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        particles[static_cast<size_t>(kept++)] = p;
    }
    alive = kept;
}

void ParticleSystem::Advance(float dt) {
    const float cycle = std::max(duration, MinDuration);
    float left = dt;
    while (playing && left > 0) {
        // One step may cross several cycles. With a cycle of 1, time 0.9 and dt 0.3, a looping
        // effect emits for [0.9, 1) and then for [0, 0.2); a one-shot effect stops at 1 and
        // discards the rest.
        const float remaining = cycle - time;
        if (left < remaining) {
            EmitWindow(time, time + left);
            time += left;
            return;
        }
        EmitWindow(time, cycle);
        left -= remaining;
        if (looping) {
            time = 0;
        } else {
            time = cycle;
            playing = false;
        }
    }
}

// Emission owed for the cycle times [from, to).
void ParticleSystem::EmitWindow(float from, float to) {
    // The window is half-open so that a burst on the border of two steps fires once. A burst timed
    // at or past the cycle's end does not fire.
    for (const ParticleBurst& burst : bursts)
        if (burst.time >= from && burst.time < to) Emit(burst.count);
    // The fraction carries over between steps: a rate of 10 at 0.016 s adds 0.16 each time, so the
    // first particle appears on the seventh step and leaves 0.12 owed.
    rateCarry += std::max(0.0f, rateOverTime) * (to - from);
    const float whole = std::floor(rateCarry);
    rateCarry -= whole;
    // Capping at the capacity before the cast keeps a huge rate within the range of int.
    Emit(static_cast<int>(std::min(whole, static_cast<float>(particles.size()))));
}

void ParticleSystem::Spawn() {
    // The order of the random draws is part of a seeded replay; reordering them changes the
    // effect.
    Random& rng = engine().Rand();
    Particle& p = particles[static_cast<size_t>(alive++)];
    p.age = 0;
    p.lifetime = Pick(rng, startLifetime);
    const float speed = Pick(rng, startSpeed);
    p.size = Pick(rng, startSize);
    // Direction 90 with spread 60 gives headings from 60 to 120 degrees.
    const float heading = (direction + (rng.Value() - 0.5f) * spread) * Deg2Rad;
    p.velocity = Vec2{std::cos(heading), std::sin(heading)} * speed;
    p.position = {};
    if (shapeRadius > 0) {
        // sqrt keeps the points even over the disc instead of crowding the centre.
        const float r = shapeRadius * std::sqrt(rng.Value());
        const float around = rng.Value() * 2 * std::numbers::pi_v<float>;
        p.position = {r * std::cos(around), r * std::sin(around)};
    }
    // World-space particles take the object's transform once, at birth. Their velocity is rotated
    // but not scaled.
    if (simulationSpace == SimulationSpace::World) {
        p.position = transform().LocalToWorld().Apply(p.position);
        p.velocity = Affine2::Rotate(transform().Rotation() * Deg2Rad).Apply(p.velocity);
    }
}

void ParticleSystem::Finish() {
    // The flag makes the stop action run once per Play, and only after the last particle has died.
    if (!stopPending || IsAlive()) return;
    stopPending = false;
    if (stopAction == StopAction::Disable) gameObject().SetActive(false);
}

void ParticleSystem::Draw(const Affine2& worldToScreen, std::vector<DrawCommand>& out) const {
    const Affine2 toScreen =
        simulationSpace == SimulationSpace::Local ? worldToScreen * transform().LocalToWorld() : worldToScreen;
    for (int i = 0; i < alive; ++i) {
        const Particle& p = particles[static_cast<size_t>(i)];
        const float size = SizeOf(p);
        const Color color = ColorOf(p);
        // Invisible particles are skipped but still occupy a slot until their lifetime ends.
        if (size <= 0 || color.a <= 0) continue;
        DrawCommand& c = out.emplace_back();
        c.kind = ShapeKind::Circle;
        c.size = {size, size};
        // Local box (y down, top-left origin) centred on the particle (y up).
        c.toScreen = toScreen * Affine2{1, 0, 0, -1, p.position.x - size / 2, p.position.y + size / 2};
        c.color = color;
    }
}

}  // namespace engine::render
