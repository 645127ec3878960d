#pragma once
// Read first: a particle effect drawn as circles in the world pass, by sorting order with the
// sprites. It simulates on the frame clock (scaled time) in Update and takes every random
// number from the engine's one Random, so a seeded run plays the same effect every time.
// Particles live in a fixed-capacity array sized once from maxParticles: a playing effect
// allocates nothing per frame. Settings are read live, so they may be set after AddComponent.
//
// Life of an effect: Play() starts a cycle of `duration` seconds; bursts fire at their time into
// each cycle and `rateOverTime` streams in between. A looping effect starts the next cycle at
// once; a one-shot one stops emitting at the end of its cycle and its particles live out their
// lifetime. With playOnAwake the effect plays each time its object becomes active (so a pooled
// copy replays when it is handed out again); deactivating the object clears it.
#include "engine/render/Drawable.h"

#include <cstdint>
#include <vector>

namespace engine::render {

enum class SimulationSpace : uint8_t {
    Local,  // particles move with the object
    World,  // particles stay where they were emitted
};

// What the effect does to its object once it has played and its last particle has died.
enum class StopAction : uint8_t { None, Disable };

struct ParticleBurst {
    float time = 0;  // seconds into the cycle
    int count = 0;
};

// A value picked uniformly in [min, max] for each new particle.
struct ParticleRange {
    float min = 0;
    float max = 0;
};

struct Particle {
    Vec2 position;  // in the simulation space
    Vec2 velocity;  // units per second
    float age = 0;
    float lifetime = 1;
    float size = 0;  // start diameter, world units
    float Progress() const { return lifetime > 0 ? Clamp01(age / lifetime) : 1.0f; }
};

class ParticleSystem : public Drawable {
public:
    // A cycle is never shorter than this, so a looping effect always makes progress.
    static constexpr float MinDuration = 0.05f;

    // Main
    float duration = 1;
    bool looping = true;
    bool playOnAwake = true;
    int maxParticles = 100;
    SimulationSpace simulationSpace = SimulationSpace::Local;
    StopAction stopAction = StopAction::None;
    ParticleRange startLifetime{1, 1};
    ParticleRange startSpeed{1, 1};
    ParticleRange startSize{0.2f, 0.2f};
    Vec2 gravity;  // units per second squared
    // Over life: colour and size blend linearly from start to end.
    Color startColor = Color::White();
    Color endColor = Color::White();
    float endSizeScale = 1;  // end diameter as a factor of the start one

    // Emission
    float rateOverTime = 10;  // particles per second while emitting
    std::vector<ParticleBurst> bursts;

    // Shape: a circle around the object; directions within a cone.
    float shapeRadius = 0;  // 0: every particle starts at the centre
    float direction = 90;   // degrees; 0 is +x, 90 is up
    float spread = 360;     // full angle of the cone, degrees

    void Play();           // from the start of a cycle; nothing when already playing
    void Stop();           // stops emitting; live particles play out
    void Clear();          // removes every live particle
    void Emit(int count);  // now, whatever the emission settings
    // Emitting: between Play and Stop, or the end of a one-shot cycle.
    bool IsPlaying() const { return playing; }
    // Emitting or still showing particles.
    bool IsAlive() const { return playing || alive > 0; }

    // Advances the effect by dt seconds (Update does this with the frame's delta).
    void Simulate(float dt);

    float Time() const { return time; }  // seconds into the current cycle
    int ParticleCount() const { return alive; }
    const Particle& ParticleAt(int index) const { return particles[static_cast<size_t>(index)]; }
    Color ColorOf(const Particle& p) const { return Lerp(startColor, endColor, p.Progress()); }
    float SizeOf(const Particle& p) const { return p.size * Lerp(1.0f, endSizeScale, p.Progress()); }

    void Draw(const Affine2& worldToScreen, std::vector<DrawCommand>& out) const override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Warm();
    void Age(float dt);
    void Advance(float dt);
    void EmitWindow(float from, float to);
    void Spawn();
    void Finish();

    std::vector<Particle> particles;  // capacity slots; the first `alive` are live
    int alive = 0;
    float time = 0;
    float rateCarry = 0;  // fraction of a particle owed by the rate
    bool playing = false;
    bool stopPending = false;  // played since the stop action last ran
};

}  // namespace engine::render
