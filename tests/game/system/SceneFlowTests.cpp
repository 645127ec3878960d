// Scene changes: replacing, on top with suspend and resume, exits, doors.
#include "game/GameBoot.h"
#include "game/core/system/GameInstance.h"
#include "game/core/system/SceneContext.h"
#include "game/scenes/SceneKit.h"
#include "tests/support/DebugLogs.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using namespace Tessarin::Corvantine;
using namespace Tessarin::Corvantine::Core::System;
using testing_support::TestEngine;

// Has no behaviour; it serves as the owner that event handlers need. It is placed in the
// persistent scene, where suspending Place does not hide it.
class Probe : public engine::Component {};

// One plain scene for all names, so the tests see the flow between scenes and not their content.
// The camera size of 5 is the value that a resumed scene must return to, and the two roots tell
// apart what suspending hid from what was hidden before.
void BuildPlace(engine::Scene& scene) {
    auto& cam = Scenes::AddCamera(scene, 5, engine::Color::Black());
    auto& ctx = scene.CreateObject("Context").AddComponent<SceneContext>();
    ctx.kamera = &cam;
    scene.CreateObject("Scenery");
    scene.CreateObject("Backstage").SetActive(false);  // hidden by the scene itself
}

struct SceneFlow : ::testing::Test {
    TestEngine eng;
    void SetUp() override {
        Boot(*eng);
        testing_support::ShowDebugLogs(*eng);
        testing_support::ShowDebugLogs(*eng);
        for (const char* name : {"Place", "Profile", "DressUp"}) eng->Scenes().Register(name, BuildPlace);
        // Start-up loads Game on its own. Waiting for it first keeps that load from replacing
        // Place afterwards.
        ASSERT_TRUE(eng.Until([&] { return eng->Scenes().Find("Game") != nullptr; }));
        eng->Scenes().LoadAsync("Place");
        // Waits for Active and not just for the scene to exist, so each test begins after the
        // entry has finished.
        ASSERT_TRUE(eng.Until([&] {
            auto* c = Ctx("Place");
            return c && c->SceneState() == SceneState::Active;
        }));
    }
    // Looks the context up anew at each call and gives null while the scene or its root is
    // missing, so it can be used inside Until while a load is running.
    SceneContext* Ctx(const std::string& scene) {
        engine::Scene* s = eng->Scenes().Find(scene);
        if (!s) return nullptr;
        auto* root = s->FindRoot("Context");
        return root ? root->GetComponent<SceneContext>() : nullptr;
    }
};

TEST_F(SceneFlow, OnTopRoundTripSuspendsAndResumesTheParent) {
    engine::LogCapture capture;
    SceneContext* place = Ctx("Place");
    place->Kamera()->orthographicSize = 3;  // changed by a zoom; resume restores the start size
    int suspends = 0, resumes = 0;
    auto& probe = eng->Scenes().PersistentScene().CreateObject("Probe").AddComponent<Probe>();
    place->Subscribe(EventHandler<ContextSuspend>(&probe, "s", [&](const ContextSuspend&) { ++suspends; }));
    place->Subscribe(EventHandler<ContextResume>(&probe, "r", [&](const ContextResume&) { ++resumes; }));

    place->StartRoutine(place->ChangeScene("Profile", true, 0.2f));
    // No frame runs after the routine is started, so the parent is Inactive from the first step of
    // the change and not just once the new scene has loaded.
    EXPECT_EQ(place->SceneState(), SceneState::Inactive);
    ASSERT_TRUE(eng.Until([&] { return Ctx("Profile") != nullptr; }));
    eng.Frames(1);
    SceneContext* profile = Ctx("Profile");
    EXPECT_EQ(profile->parentScene, "Place");
    EXPECT_EQ(suspends, 1);
    EXPECT_FALSE(eng->Scenes().Find("Place")->FindRoot("Scenery")->activeSelf());
    EXPECT_TRUE(capture.Contains("Loaded additive scene: Profile"));
    EXPECT_TRUE(capture.Contains("Suspending scene Context"));
    ASSERT_TRUE(eng.Until([&] { return profile->SceneState() == SceneState::Active; }));

    // Another scene's end is ignored.
    GameInstance::Instance()->Trigger(SceneQuit("DressUp"));
    // Place waits for the end of Profile, the scene it opened; the name in the event decides, so
    // it must stay suspended here.
    EXPECT_EQ(place->SceneState(), SceneState::Inactive);
    EXPECT_EQ(resumes, 0);

    profile->StartRoutine(profile->ExitScene(0.2f));
    ASSERT_TRUE(eng.Until([&] { return place->SceneState() == SceneState::Active; }));
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(eng->Scenes().LoadedCount(), 1);
    // Set to 3 before the change, back at 5 now.
    EXPECT_FLOAT_EQ(place->Kamera()->orthographicSize, 5);
    EXPECT_TRUE(eng->Scenes().Find("Place")->FindRoot("Scenery")->activeSelf());
    EXPECT_FALSE(eng->Scenes().Find("Place")->FindRoot("Backstage")->activeSelf());  // still hidden
    EXPECT_TRUE(capture.Contains("current loaded scenes: 2"));
    EXPECT_TRUE(capture.Contains("Received SceneQuit for scene Profile"));
}

TEST_F(SceneFlow, ExitWithoutParentStaysCoveredAndWarns) {
    engine::LogCapture capture;
    SceneContext* place = Ctx("Place");
    place->StartRoutine(place->ExitScene(0.2f));
    // Longer than the 0.2 s of the exit, so the routine has had time to reach the missing parent.
    // The scene then stays loaded but Inactive.
    eng.Seconds(0.5f);
    EXPECT_TRUE(capture.Contains("Cannot load parent scene, name is empty!"));
    EXPECT_EQ(place->SceneState(), SceneState::Inactive);
    EXPECT_NE(eng->Scenes().Find("Place"), nullptr);
}

TEST_F(SceneFlow, ExitAloneLoadsTheParentInItsPlace) {
    SceneContext* place = Ctx("Place");
    // Names a parent that is not loaded, as if Place had been opened on top of it. Leaving then
    // has nothing to uncover and must load Profile instead.
    place->SetupScene("Profile");
    place->StartRoutine(place->ExitScene(0.2f));
    ASSERT_TRUE(eng.Until([&] { return Ctx("Profile") != nullptr; }));
    EXPECT_EQ(eng->Scenes().Find("Place"), nullptr);
}

TEST_F(SceneFlow, ReplacingChangeCoversThenLoadsAndTheNewSceneUncovers) {
    SceneContext* place = Ctx("Place");
    place->StartRoutine(place->ChangeScene("DressUp", false, 0.2f));
    ASSERT_TRUE(eng.Until([&] { return Ctx("DressUp") != nullptr; }));
    EXPECT_EQ(eng->Scenes().Find("Place"), nullptr);
    ASSERT_TRUE(eng.Until([&] { return Ctx("DressUp")->SceneState() == SceneState::Active; }));
}

TEST_F(SceneFlow, AParentThatEndsWhileWaitingIsNeverResumed) {
    SceneContext* place = Ctx("Place");
    auto* app = GameInstance::Instance();
    // Other objects may listen for SceneQuit as well, so the test compares against this count and
    // not against fixed numbers.
    const size_t before = app->HandlerCount<SceneQuit>();
    place->StartRoutine(place->ChangeScene("Profile", true, 0.2f));
    ASSERT_TRUE(eng.Until([&] { return Ctx("Profile") != nullptr; }));
    EXPECT_EQ(app->HandlerCount<SceneQuit>(), before + 1);
    eng->Scenes().UnloadAsync("Place");
    eng.Frames(2);
    // The waiting parent must take its handler with it when it is unloaded; otherwise the
    // SceneQuit below would reach a context that is gone.
    EXPECT_EQ(app->HandlerCount<SceneQuit>(), before);
    Ctx("Profile")->StartRoutine(Ctx("Profile")->ExitScene(0.2f));
    eng.Seconds(0.5f);  // the child's SceneQuit finds no parent to resume
    EXPECT_EQ(eng->Scenes().Find("Profile"), nullptr);
}

TEST_F(SceneFlow, AnUnknownSceneIsAnErrorAndTheSceneComesBack) {
    engine::LogCapture capture;
    SceneContext* place = Ctx("Place");
    place->StartRoutine(place->ChangeScene("NoSuchScene", true, 0.2f));
    // The change has already made the scene Inactive when the load fails, so it has to return to
    // Active by itself or the game would stay covered.
    ASSERT_TRUE(eng.Until([&] { return place->SceneState() == SceneState::Active; }));
    EXPECT_TRUE(capture.Contains("'NoSuchScene'"));
    EXPECT_NE(eng->Scenes().Find("Place"), nullptr);
}

TEST_F(SceneFlow, DoorEnterZoomsThenOpensOnTop) {
    SceneContext* place = Ctx("Place");
    place->StartRoutine(place->AnimateSceneEnter({1, 2}, "Profile", 0.4f));
    // Just past the 0.4 s zoom: late enough for the camera to have arrived, early enough that
    // Profile has not been opened.
    eng.Seconds(0.42f);
    EXPECT_NEAR(place->Kamera()->orthographicSize, SceneContext::TargetCameraSize, 1e-3);
    EXPECT_NEAR(place->Kamera()->transform().Position().x, 1, 1e-3);
    EXPECT_EQ(eng->Scenes().Find("Profile"), nullptr);  // the cover comes first
    ASSERT_TRUE(eng.Until([&] { return Ctx("Profile") != nullptr; }, 30));
}

TEST(SceneContextTest, ApartmentScenesAreRecognisedByName) {
    TestEngine eng;
    Boot(*eng);
    testing_support::ShowDebugLogs(*eng);
    for (const char* name : {"HarlemApartment", "HarlemApartment2", "Cafe"}) eng->Scenes().Register(name, BuildPlace);
    // The first pair is spelled out so that the list's element type can be deduced from it; the
    // other two are converted to it. The name ending in 2 shows that more than one exact name
    // counts as an apartment.
    for (auto [name, expected] : {std::pair{"HarlemApartment", true}, {"HarlemApartment2", true}, {"Cafe", false}}) {
        engine::Scene* s = eng->Scenes().LoadNow(name);
        EXPECT_EQ(s->FindRoot("Context")->GetComponent<SceneContext>()->IsApartmentScene(), expected) << name;
    }
}

}  // namespace
