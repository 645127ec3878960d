// Particle effects: emission by bursts and rate, ageing and death, colour and size over life,
// Stop/Clear/Play, cycles, simulation space, the self-disabling stop action and determinism.
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using engine::Color;
using engine::Vec2;
using engine::render::ParticleSystem;
using testing_support::TestEngine;

constexpr float Frame = TestEngine::Frame;

// An effect whose settings are all in place before it first wakes and plays.
ParticleSystem& MakeEffect(TestEngine& eng, const std::function<void(ParticleSystem&)>& configure,
                           const char* name = "Effect") {
    // The object is switched off before the component is added, so waking and playing wait for the
    // SetActive(true) below. Settings made on an active object could come after the effect had
    // already started with its defaults.
    engine::GameObject& object = eng->CreateObject(name);
    object.SetActive(false);
    auto& effect = object.AddComponent<ParticleSystem>();
    // With no rate and no spread, a test gets only the particles it asks for, and they leave in
    // one known direction.
    effect.rateOverTime = 0;
    effect.spread = 0;
    effect.direction = 0;
    configure(effect);
    object.SetActive(true);
    return effect;
}

// With the default map the commands come out in world units, so tests can compare their centres
// directly with object positions.
std::vector<engine::render::DrawCommand> DrawnBy(const ParticleSystem& effect,
                                                 const engine::Affine2& worldToScreen = {}) {
    std::vector<engine::render::DrawCommand> out;
    effect.Draw(worldToScreen, out);
    return out;
}

// The size is in the command's own space, so half of it is mapped through toScreen rather than
// added to the mapped corner; that stays right when the map scales or flips.
Vec2 CentreOf(const engine::render::DrawCommand& c) { return c.toScreen.Apply(c.size / 2); }

TEST(ParticleSystemTest, OneShotBurstEmitsOnItsFirstFrameThenAgesAndDies) {
    TestEngine eng;
    auto& effect = MakeEffect(eng, [](ParticleSystem& p) {
        p.looping = false;
        p.duration = 0.5f;
        p.bursts = {{0, 12}};
        p.startLifetime = {1, 1};
    });
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_EQ(effect.ParticleCount(), 0);

    // Waking only starts the effect. The burst at time 0 is emitted by the first frame, which does
    // not age the new particles, so after n frames their age is n - 1 frames.
    eng.Frames(1);
    ASSERT_EQ(effect.ParticleCount(), 12);
    EXPECT_FLOAT_EQ(effect.ParticleAt(0).age, 0);

    eng.Frames(30);  // past the end of the cycle: no more emission, the particles live on
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_TRUE(effect.IsAlive());
    EXPECT_EQ(effect.ParticleCount(), 12);
    EXPECT_NEAR(effect.ParticleAt(11).age, 30 * Frame, 1e-4);

    // 58 frames are about 0.97 s, just short of the lifetime of 1 s, and the three further frames
    // reach about 1.02 s. Stepping over the limit on both sides keeps the test clear of float
    // rounding at exactly 60 frames.
    eng.Frames(28);  // age 58 frames
    EXPECT_EQ(effect.ParticleCount(), 12);
    eng.Frames(3);  // age past one second
    EXPECT_EQ(effect.ParticleCount(), 0);
    EXPECT_FALSE(effect.IsAlive());
    EXPECT_TRUE(DrawnBy(effect).empty());
}

TEST(ParticleSystemTest, ParticlesMoveWithTheirSpeedAndDirectionUnderGravity) {
    TestEngine eng;
    auto& effect = MakeEffect(eng, [](ParticleSystem& p) {
        p.bursts = {{0, 1}};
        p.startSpeed = {2, 2};
        p.direction = 90;  // up
        p.gravity = {0, -10};
        p.startLifetime = {5, 5};
    });
    // One frame emits the particle and 30 more age it to half a second.
    eng.Frames(31);
    ASSERT_EQ(effect.ParticleCount(), 1);
    const auto& p = effect.ParticleAt(0);
    EXPECT_NEAR(p.age, 0.5f, 1e-4);
    EXPECT_NEAR(p.velocity.x, 0, 1e-4);
    // At 0.5 s this is 2 - 5 = -3, so the particle is already falling. The height should be 1 -
    // 1.25 = -0.25; stepping by whole frames is off by about 10 * (1/60) * 0.5 / 2 = 0.042, which
    // is why the position check below allows 0.05.
    EXPECT_NEAR(p.velocity.y, 2 - 10 * p.age, 1e-3);
    // The arc of a thrown body, within the error of one frame's step.
    EXPECT_NEAR(p.position.y, 2 * p.age - 5 * p.age * p.age, 0.05f);
    EXPECT_NEAR(p.position.x, 0, 1e-4);
}

TEST(ParticleSystemTest, ColourAndSizeBlendFromStartToEndOverEachParticlesLife) {
    TestEngine eng;
    auto& effect = MakeEffect(eng, [](ParticleSystem& p) {
        p.bursts = {{0, 1}};
        p.startSpeed = {0, 0};
        p.startLifetime = {1, 1};
        p.startSize = {1, 1};
        p.endSizeScale = 0.5f;
        p.startColor = {1, 0, 0, 1};
        p.endColor = {0, 0, 1, 0};
        p.sortingOrder = 7;
    });
    // The object moves before the first frame, so the burst is emitted at the new place. The zero
    // start speed then keeps the particle there for the checks on its centre.
    effect.transform().SetPosition({2, 3, 0});

    eng.Frames(1);
    auto drawn = DrawnBy(effect);
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].kind, engine::render::ShapeKind::Circle);
    EXPECT_EQ(drawn[0].color, (Color{1, 0, 0, 1}));
    EXPECT_FLOAT_EQ(drawn[0].size.x, 1);

    eng.Frames(30);  // half its life
    drawn = DrawnBy(effect, engine::Affine2::Scale(10, 10));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_NEAR(drawn[0].color.r, 0.5f, 1e-3);
    EXPECT_NEAR(drawn[0].color.b, 0.5f, 1e-3);
    EXPECT_NEAR(drawn[0].color.a, 0.5f, 1e-3);
    // Halfway from the full size to endSizeScale is 0.75. The size stays in world units even
    // though the map scales by 10, because toScreen alone carries the scale.
    EXPECT_NEAR(drawn[0].size.x, 0.75f, 1e-3);
    // Centred on the object in world space, through the given world-to-screen map.
    const Vec2 centre = CentreOf(drawn[0]);
    EXPECT_NEAR(centre.x, 20, 1e-3);
    EXPECT_NEAR(centre.y, 30, 1e-3);
    // The width on screen is measured by mapping both ends of the shape's edge: 0.75 * 10 = 7.5.
    EXPECT_NEAR(drawn[0].toScreen.Apply({drawn[0].size.x, 0}).x - drawn[0].toScreen.Apply({0, 0}).x, 7.5f, 1e-3);
}

TEST(ParticleSystemTest, RateStreamsWhileEmittingUpToTheCapacity) {
    struct Case {
        int capacity;
        int expected;
    };
    // A rate of 60 over a cycle of 1 s gives 60 particles when there is room, while a capacity of
    // 25 cuts the stream short.
    for (const Case c : {Case{1000, 60}, Case{25, 25}}) {
        TestEngine eng;
        auto& effect = MakeEffect(eng, [&](ParticleSystem& p) {
            p.looping = false;
            p.duration = 1;
            p.rateOverTime = 60;
            p.startLifetime = {10, 10};
            p.maxParticles = c.capacity;
        });
        // 90 frames are 1.5 s, past the end of the cycle, and a lifetime of 10 s means that
        // nothing has died yet. The count is therefore everything that was emitted.
        eng.Frames(90);
        EXPECT_FALSE(effect.IsPlaying());
        EXPECT_NEAR(effect.ParticleCount(), c.expected, 1) << "capacity " << c.capacity;
        // The tolerance of one above would let 26 particles pass for a capacity of 25, so the
        // limit is checked strictly as well.
        EXPECT_LE(effect.ParticleCount(), c.capacity);
    }
}

TEST(ParticleSystemTest, BurstsRepeatEveryCycleOnlyWhenLooping) {
    for (const bool looping : {true, false}) {
        TestEngine eng;
        auto& effect = MakeEffect(eng, [&](ParticleSystem& p) {
            p.looping = looping;
            p.duration = 0.5f;
            p.bursts = {{0, 5}, {0.25f, 1}, {0.6f, 100}};  // the last one lies past the cycle
            p.startLifetime = {10, 10};
        });
        eng.Frames(70);  // 1.17 s: cycles start at 0, 0.5 and 1.0
        // Looping, the burst at 0 fires in three cycles and the one at 0.25 in two, since 1.25 s
        // is not reached: 3 * 5 + 2 * 1 = 17. A single cycle gives 5 + 1 = 6. Had the burst at 0.6
        // fired even once, it would add 100.
        EXPECT_EQ(effect.ParticleCount(), looping ? 17 : 6) << "looping " << looping;
        EXPECT_EQ(effect.IsPlaying(), looping);
    }
}

TEST(ParticleSystemTest, StopEndsEmissionClearEmptiesAndPlayStartsAgain) {
    TestEngine eng;
    auto& effect = MakeEffect(eng, [](ParticleSystem& p) {
        p.rateOverTime = 30;
        p.startLifetime = {10, 10};
    });
    eng.Frames(30);
    const int streamed = effect.ParticleCount();
    EXPECT_NEAR(streamed, 15, 1);

    effect.Stop();
    EXPECT_FALSE(effect.IsPlaying());
    // The lifetime of 10 s outlasts the whole test, so a lower count here could not be put down to
    // ageing.
    eng.Frames(30);
    EXPECT_EQ(effect.ParticleCount(), streamed);  // nothing new, nothing lost
    EXPECT_TRUE(effect.IsAlive());

    effect.Clear();
    EXPECT_EQ(effect.ParticleCount(), 0);
    EXPECT_FALSE(effect.IsAlive());

    // Play after Stop and Clear begins a new run: the time returns to 0, and half a second later
    // the count is that of a first run, with nothing left over from the old one.
    effect.Play();
    EXPECT_TRUE(effect.IsPlaying());
    EXPECT_FLOAT_EQ(effect.Time(), 0);
    eng.Frames(30);
    EXPECT_NEAR(effect.ParticleCount(), 15, 1);
    EXPECT_NEAR(effect.Time(), 0.5f, 1e-3);
}

TEST(ParticleSystemTest, LocalParticlesFollowTheObjectAndWorldOnesStayBehind) {
    TestEngine eng;
    auto setup = [](engine::render::SimulationSpace space) {
        // The space is captured by value because the returned function runs inside MakeEffect,
        // after the parameter of setup has gone out of scope.
        return [space](ParticleSystem& p) {
            p.simulationSpace = space;
            p.bursts = {{0, 1}};
            p.startSpeed = {0, 0};
            p.startLifetime = {5, 5};
        };
    };
    auto& local = MakeEffect(eng, setup(engine::render::SimulationSpace::Local), "Local");
    auto& world = MakeEffect(eng, setup(engine::render::SimulationSpace::World), "World");
    // Both objects stand at x = 1 when their particle is emitted and jump to x = 5 afterwards.
    // With zero start speed, whatever moves a particle must be its object.
    world.transform().SetPosition({1, 0, 0});
    local.transform().SetPosition({1, 0, 0});
    eng.Frames(2);
    local.transform().SetPosition({5, 0, 0});
    world.transform().SetPosition({5, 0, 0});
    eng.Frames(1);
    EXPECT_NEAR(CentreOf(DrawnBy(local).at(0)).x, 5, 1e-4);
    EXPECT_NEAR(CentreOf(DrawnBy(world).at(0)).x, 1, 1e-4);
}

TEST(ParticleSystemTest, DisableStopActionSwitchesTheObjectOffAndActivationReplays) {
    TestEngine eng;
    auto& effect = MakeEffect(eng, [](ParticleSystem& p) {
        p.looping = false;
        p.duration = 0.2f;
        p.bursts = {{0, 3}};
        p.startLifetime = {0.3f, 0.3f};
        p.stopAction = engine::render::StopAction::Disable;
    });
    engine::GameObject& object = effect.gameObject();
    eng.Frames(1);
    EXPECT_EQ(effect.ParticleCount(), 3);
    // The cycle ends at 0.2 s but the particles live for 0.3 s, so switching off has to wait for
    // the later of the two. The limit of 60 frames makes the test fail instead of running on if
    // the object never goes off.
    ASSERT_TRUE(eng.Until([&] { return !object.activeSelf(); }, 60));
    EXPECT_GE(eng->Clock().time, 0.3);  // not before its particles are gone
    EXPECT_FALSE(effect.IsAlive());

    // Activation counts as waking again, so the effect plays from the start and its burst at time
    // 0 fires once more, giving 3 new particles.
    object.SetActive(true);
    EXPECT_TRUE(effect.IsPlaying());
    eng.Frames(1);
    EXPECT_EQ(effect.ParticleCount(), 3);
}

TEST(ParticleSystemTest, DeactivatingClearsTheEffect) {
    TestEngine eng;
    auto& effect = MakeEffect(eng, [](ParticleSystem& p) {
        p.playOnAwake = false;
        p.rateOverTime = 30;
    });
    // The rate is set, yet nothing may be emitted until Play is called, because playOnAwake is
    // off.
    eng.Frames(5);
    EXPECT_FALSE(effect.IsPlaying());
    EXPECT_EQ(effect.ParticleCount(), 0);
    effect.Play();
    eng.Frames(10);
    EXPECT_GT(effect.ParticleCount(), 0);
    effect.gameObject().SetActive(false);
    // Checked without running a frame in between: deactivation itself drops the particles instead
    // of leaving them to be aged out later.
    EXPECT_FALSE(effect.IsAlive());
    effect.gameObject().SetActive(true);
    // The effect was playing when it was switched off. That is not remembered, so with playOnAwake
    // off it stays stopped.
    EXPECT_FALSE(effect.IsPlaying());  // not played on awake
}

TEST(ParticleSystemTest, TheFrameDrawsItsParticlesThroughTheMainCameraBySortingOrder) {
    TestEngine eng;
    engine::GameObject& cameraObject = eng->CreateObject("Camera");
    cameraObject.transform().SetPosition({0, 0, -10});
    auto& camera = cameraObject.AddComponent<engine::render::Camera>();
    auto& effect = MakeEffect(eng, [](ParticleSystem& p) {
        p.bursts = {{0, 3}};
        p.startSpeed = {0, 0};
        p.startSize = {0.5f, 0.5f};
        p.startColor = {0, 1, 0, 1};
        p.sortingOrder = 5;
    });
    effect.transform().SetPosition({1, 2, 0});
    auto& backdrop = eng->CreateObject("Backdrop").AddComponent<engine::render::SpriteRenderer>();
    backdrop.sortingOrder = 10;
    // The particles exist only after a frame has emitted them; collecting earlier would find the
    // sprite alone.
    eng.Frames(1);

    engine::render::DrawList list;
    eng->Renderer().Collect(list);
    const auto& commands = list.Commands();
    // Three particles and one sprite. The circles share one centre because their speed is zero, so
    // all three are compared with the same point.
    ASSERT_EQ(commands.size(), 4u);
    const Vec2 expected = camera.WorldToScreen({1, 2, 0});
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(commands[i].kind, engine::render::ShapeKind::Circle) << i;
        EXPECT_EQ(commands[i].color, (Color{0, 1, 0, 1}));
        EXPECT_NEAR(CentreOf(commands[i]).x, expected.x, 1e-3);
        EXPECT_NEAR(CentreOf(commands[i]).y, expected.y, 1e-3);
    }
    EXPECT_EQ(commands[3].kind, engine::render::ShapeKind::Rect);  // the higher sorting order draws later
}

std::vector<Vec2> Positions(uint64_t seed) {
    TestEngine eng;
    // Seeding comes before the effect is made, so whatever the effect draws at random comes from
    // this seed. A new engine for each call keeps one run from touching the next.
    eng->Rand().Seed(seed);
    auto& effect = MakeEffect(eng, [](ParticleSystem& p) {
        p.bursts = {{0, 20}};
        p.spread = 360;
        p.shapeRadius = 0.5f;
        p.startSpeed = {1, 3};
        p.startLifetime = {1, 2};
    });
    // Ten frames are about 0.17 s, less than the shortest lifetime of 1 s, so all 20 particles are
    // still there to be compared.
    eng.Frames(10);
    std::vector<Vec2> out;
    for (int i = 0; i < effect.ParticleCount(); ++i) out.push_back(effect.ParticleAt(i).position);
    return out;
}

TEST(ParticleSystemTest, TheSameSeedPlaysTheSameEffect) {
    const auto first = Positions(7);
    ASSERT_EQ(first.size(), 20u);
    // The positions are compared exactly, without a tolerance, because the same random numbers put
    // through the same steps must give the same floats. The other seed then shows that the
    // randomness really reaches the positions.
    EXPECT_EQ(first, Positions(7));
    EXPECT_NE(first, Positions(8));
}

}  // namespace
