// Every registered scene, started alone as `--scene NAME` starts it, runs with what it needs:
// no error line, and its context's check of its services and references passed.
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "game/GameBoot.h"
#include "game/core/data/GameState.h"
#include "game/core/system/SceneContext.h"
#include "game/gameplay/contexts/Location.h"
#include "game/gameplay/services/PlaceController.h"
#include "game/gameplay/services/PlayerInfo.h"
#include "tests/game/scenes/GameRun.h"
#include "tests/support/DebugLogs.h"

#include <gtest/gtest.h>

namespace {

using Tessarin::Corvantine::Core::Data::GameState;
using Tessarin::Corvantine::Core::System::SceneContext;
using Tessarin::Corvantine::Core::System::SceneNeeds;
using Tessarin::Corvantine::Gameplay::Services::PlaceController;

// Reads the names straight after Boot, before any frame runs, so no scene has to load for this.
// The list is returned by value and outlives the engine, which ends here.
std::vector<std::string> RegisteredScenes() {
    testing_support::TestEngine eng;
    Tessarin::Corvantine::Boot(*eng);
    return eng->Scenes().RegisteredNames();
}

// A player well into the story: past the first live show, with the city's places open.
std::filesystem::path MidStorySave() {
    // Only the folder outlives this function: the engine that wrote the record ends on return, and
    // the tests open their own engines on the path. The record must therefore be saved before the
    // return.
    const auto dir = testing_support::FreshDir("mid-story");
    testing_support::TestEngine eng({.dataDir = dir});
    EXPECT_TRUE(game_run::BootTo(eng));
    auto& player = game_run::Player();
    player.Data().GameState = static_cast<int32_t>(GameState::ProfileExplanationEnd);
    player.Data().DisplayName = "Sam";
    player.SaveData();
    return dir;
}

struct Start {
    const char* name;
    bool midStory;
};

class EveryScene : public testing::TestWithParam<Start> {};

TEST_P(EveryScene, StartsAloneWithWhatItNeedsAndNoError) {
    const Start start = GetParam();
    // An empty path stands for "no prepared save": each scene then gets a fresh folder of its own.
    // With the mid-story save all scenes share one folder, so what one scene writes there is
    // present for the next.
    const auto dataDir = start.midStory ? MidStorySave() : std::filesystem::path();
    const auto scenes = RegisteredScenes();
    // Without this an empty list would let the loop below pass having started nothing.
    ASSERT_GT(scenes.size(), 1u);
    for (const std::string& scene : scenes) {
        SCOPED_TRACE(scene);
        // Opened before the engine so that lines logged during Boot are caught too. The lines are
        // read while the engine still runs, so what its shutdown logs is not judged.
        engine::LogCapture log;
        testing_support::TestEngine eng({.dataDir = dataDir.empty() ? testing_support::FreshDir(scene) : dataDir});
        Tessarin::Corvantine::Boot(*eng, scene);
        testing_support::ShowDebugLogs(*eng);
        // A scene that never loads ends the whole test here, so the scenes after it in the list
        // are not tried.
        ASSERT_TRUE(eng.Until([&] { return eng->Scenes().Find(scene) != nullptr; })) << "never loaded";
        eng.Seconds(2);
        // Looked up again because the scene may have moved on to another one during the two
        // seconds. In that case only its log lines are checked, not its context.
        if (engine::Scene* loaded = eng->Scenes().Find(scene)) {
            for (auto* root : loaded->RootObjects()) {
                // Only a context sitting directly on a root object is asked; a scene without one
                // is judged by its log alone.
                if (auto* context = root->GetComponent<SceneContext>()) {
                    EXPECT_TRUE(context->NeedsMet()) << "its check of what it needs failed";
                }
            }
        }
        for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
    }
}

// A scene built without what it states it needs: its authored door and, in its own list, a
// place controller that is there as an object but not listed.
class BareScene : public SceneContext {
public:
    engine::Ref<engine::GameObject> door;
    bool started = false;

protected:
    // The order matters: the first need that is not met is the one reported, so the door has to be
    // declared before the place controller for the two cases of the test to differ.
    void DeclareNeeds(SceneNeeds& needs) override {
        needs.Reference("door", door);
        needs.Own(places);
    }
    void StartContext() override {
        started = true;
        SceneContext::StartContext();
    }

private:
    PlaceController* places = nullptr;
};

TEST(SceneNeedsTest, AMissingNeedIsOneErrorNamingTheSceneAndTheFirstNeedAndTheSceneDoesNotStart) {
    struct Case {
        bool withDoor;
        const char* error;
    };
    // Without the door both needs are missing and only the door is named. With the door there, the
    // check gets past it and names the place controller.
    const Case cases[] = {
        {false, "Scene Bare cannot start: it needs the reference 'door'"},
        {true, "Scene Bare cannot start: it needs the scene service PlaceController"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        testing_support::TestEngine eng({.dataDir = testing_support::FreshDir("bare")});
        ASSERT_TRUE(game_run::BootTo(eng));
        testing_support::ShowDebugLogs(*eng);
        BareScene* bare = nullptr;
        // The builder writes to locals of this loop pass through references. That holds because
        // LoadNow runs it within the same pass.
        eng->Scenes().Register("Bare", [&](engine::Scene& scene) {
            engine::GameObject& root = scene.CreateObject("Bare");
            bare = &root.AddComponent<BareScene>();
            scene.CreateObject("Places", &root).AddComponent<PlaceController>();
            if (c.withDoor) bare->door = &scene.CreateObject("Door", &root);
        });
        // Starts after the boot, so the count of errors below covers only the loading and running
        // of Bare.
        engine::LogCapture log;
        eng->Scenes().LoadNow("Bare");
        eng.Seconds(1);
        ASSERT_NE(bare, nullptr);
        EXPECT_FALSE(bare->NeedsMet());
        EXPECT_FALSE(bare->started);
        std::vector<std::string> errors;
        for (const auto& line : log.Lines())
            if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
        // Has to stop the test on a mismatch, since front() of an empty list is undefined.
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors.front().find(c.error), std::string::npos) << errors.front();
    }
}

// A real place whose HUD went missing from its services stops at its check instead of
// running with the HUD it shows and hides on every talk.
TEST(SceneNeedsTest, ARealPlaceWithoutItsHudDoesNotStart) {
    using Tessarin::Corvantine::Gameplay::Contexts::Location;
    using Tessarin::Corvantine::Gameplay::Services::PlayerInfo;
    testing_support::TestEngine eng({.dataDir = testing_support::FreshDir("no-hud")});
    ASSERT_TRUE(game_run::BootTo(eng));
    testing_support::ShowDebugLogs(*eng);
    engine::LogCapture log;
    // LoadNow returns with the scene built but its start check still to come in the next frames.
    // The HUD must be taken out in that gap, before eng.Seconds runs.
    engine::Scene* scene = eng->Scenes().LoadNow("StreetMarket");
    ASSERT_NE(scene, nullptr);
    Location* place = nullptr;
    for (auto* root : scene->RootObjects())
        if (auto* found = root->GetComponentInChildren<Location>(true)) place = found;
    ASSERT_NE(place, nullptr);
    // Drops the entry from the list only; the HUD's object stays in the scene. Empty entries cast
    // to null and are kept.
    std::erase_if(place->services, [](const auto& s) { return dynamic_cast<PlayerInfo*>(s.Get()) != nullptr; });
    eng.Seconds(1);
    EXPECT_FALSE(place->NeedsMet());
    EXPECT_EQ(place->SceneState(), Tessarin::Corvantine::Core::System::SceneState::Init);
    std::vector<std::string> errors;
    for (const auto& line : log.Lines())
        if (line.level == engine::LogLevel::Error) errors.push_back(line.text);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors.front().find("Scene StreetMarket cannot start: it needs the scene service PlayerInfo"),
              std::string::npos)
        << errors.front();
}

// The names become part of the test names, so they must be unique and hold only letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Saves, EveryScene, testing::Values(Start{"EmptyDataFolder", false}, Start{"MidStory", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
