#pragma once
// The whole game booted headless with a shop place (cafe, boutique, salon place) opened on top
// of the title screen, and a restart: the same data folder booted again.
#include "engine/core/WallClock.h"
#include "game/GameBoot.h"
#include "game/core/data/GameState.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/services/TaskManager.h"
#include "game/core/system/GameInstance.h"
#include "game/gameplay/services/DialogueController.h"
#include "tests/game/TitleScreen.h"
#include "tests/game/scenes/GameRun.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace shop_places {

namespace TC = Tessarin::Corvantine;
using TC::Core::Data::GameState;
using TC::Core::Services::PlayerDataManager;
using TC::Core::System::GameInstance;
using TC::Core::System::SceneState;

class ShopPlacesFixture : public ::testing::Test {
protected:
    explicit ShopPlacesFixture(bool drawn = false) : drawn(drawn) { Start({}); }

    void Start(std::filesystem::path dataDir) {
        eng.reset();
        auto options = drawn ? testing_support::DrawingOptions(dataDir) : testing_support::TestEngineOptions{};
        options.dataDir = std::move(dataDir);
        eng = std::make_unique<testing_support::TestEngine>(options);
    }
    // The same data folder booted again, the wall clock kept.
    void Restart() {
        const auto dir = eng->DataDir();
        const auto now = engine::WallClock::Now();
        Start(dir);
        engine::WallClock::Set(now);
    }

    // Boots to the title, lets `prepare` change the record (then saved), and opens `scene` on
    // top as the district's doors do.
    template <class Context>
    Context* Open(const std::string& scene, const std::function<void(PlayerDataManager&)>& prepare = {}) {
        EXPECT_TRUE(title_screen::BootToTitle(*eng));
        if (prepare) {
            prepare(Player());
            Player().SaveData();
        }
        if (!title_screen::OpenOnTitle(*eng, scene)) return nullptr;
        EXPECT_TRUE(eng->Until([&] { return Here<Context>() && Here<Context>()->SceneState() != SceneState::Init; }));
        eng->Seconds(0.4f);
        return Here<Context>();
    }

    template <class Context>
    Context* Here() {
        for (auto* c : (*eng)->FindObjectsOfType<Context>()) return c;
        return nullptr;
    }
    PlayerDataManager& Player() { return game_run::Player(); }
    TC::Core::Services::TaskManager& Tasks() {
        return *GameInstance::Instance()->Get<TC::Core::Services::TaskManager>();
    }
    GameState Step() { return Player().GameState(); }
    TC::Core::Data::Serializables::PlayerData Saved() { return game_run::SavedRecord(eng->DataDir()); }

    // Plays the running dialogue to its end, taking choice `choice` at every branch.
    bool PlayDialogue(TC::Gameplay::Services::DialogueController& d, int choice = 0) {
        for (int guard = 0; guard < 80; ++guard) {
            if (!d.gameObject().activeInHierarchy()) return true;
            if (d.rootChoice.Get() && d.rootChoice->activeSelf()) {
                d.GiveResponse(choice);
            } else {
                d.Tap();
            }
            eng->Frames(3);
        }
        return !d.gameObject().activeInHierarchy();
    }

    void Shot(const std::string& name) {
        game_run::HideDebugStats(*eng);
        EXPECT_TRUE(testing_support::Screenshot(*eng, name));
    }

    bool drawn;
    std::unique_ptr<testing_support::TestEngine> eng;
};

}  // namespace shop_places
