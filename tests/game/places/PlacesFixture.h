#pragma once
// The whole game booted headless with a record prepared for a story step, then a place (or map)
// loaded in place of the title screen, the way a restart lands in `LastScene`. Restart() boots
// a second run on the same data folder.
#include "engine/core/Log.h"
#include "game/GameBoot.h"
#include "game/core/data/GameState.h"
#include "game/core/services/AdService.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/services/TaskManager.h"
#include "game/core/system/GameInstance.h"
#include "game/gameplay/components/InteractionEvents.h"
#include "game/gameplay/contexts/Location.h"
#include "game/gameplay/services/DialogueController.h"
#include "tests/game/TitleScreen.h"
#include "tests/game/scenes/GameRun.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace places_support {

namespace TC = Tessarin::Corvantine;
using TC::Core::Data::GameState;
using TC::Core::Services::PlayerDataManager;
using TC::Core::System::EventHandler;
using TC::Core::System::GameInstance;
using TC::Core::System::SceneContext;
using TC::Core::System::SceneState;

class Listener : public engine::Component {};

class PlacesFixture : public ::testing::Test {
protected:
    // `everyFrame` false: a drawn fixture draws only its screenshots (long scripted runs).
    explicit PlacesFixture(bool drawn = false, bool everyFrame = true) : drawn(drawn), everyFrame(everyFrame) {
        eng.emplace(Options({}));
    }

    testing_support::TestEngineOptions Options(std::filesystem::path dir) const {
        auto o = drawn ? testing_support::DrawingOptions(std::move(dir)) : testing_support::TestEngineOptions{};
        if (!drawn) o.dataDir = std::move(dir);
        o.drawEveryFrame = everyFrame;
        return o;
    }

    // Boots, lets `prepare` change the record (then saved), and loads `scene` replacing the title screen.
    bool Open(const std::string& scene, const std::function<void(PlayerDataManager&)>& prepare = {}) {
        if (!title_screen::BootToTitle(E())) return false;
        game_run::HideDebugStats(E());
        if (prepare) {
            prepare(Player());
            Player().SaveData();
        }
        return Load(scene);
    }
    bool Load(const std::string& scene) {
        E()->Scenes().LoadAsync(scene);
        if (!E().Until([&] {
                auto* c = Context();
                return E()->Scenes().ActiveSceneName() == scene && c && c->SceneState() != SceneState::Init;
            }))
            return false;
        E().Seconds(0.5f);
        return true;
    }
    // A second run of the game on the same data folder, landing where the record says.
    bool Restart(const std::string& scene) {
        const auto dir = E().DataDir();
        keep.clear();
        eng.reset();
        eng.emplace(Options(dir));
        if (!game_run::BootTo(E(), scene)) return false;
        game_run::HideDebugStats(E());
        if (!E().Until([&] { return Context() && Context()->SceneState() != SceneState::Init; })) return false;
        E().Seconds(0.5f);
        return true;
    }

    testing_support::TestEngine& E() { return *eng; }
    PlayerDataManager& Player() { return game_run::Player(); }
    TC::Core::Services::TaskManager& Tasks() {
        return *GameInstance::Instance()->Get<TC::Core::Services::TaskManager>();
    }
    TC::Core::Services::AdService& Ads() { return *GameInstance::Instance()->Get<TC::Core::Services::AdService>(); }
    TC::Core::Data::Serializables::PlayerData Saved() { return game_run::SavedRecord(E().DataDir()); }
    int SavedPlaceState(const std::string& id) {
        for (const auto& s : Saved().LocationStates)
            if (s.Id == id) return s.State;
        return -1;
    }

    SceneContext* Context() {
        auto* scene = E()->Scenes().Find(E()->Scenes().ActiveSceneName());
        if (!scene) return nullptr;
        for (auto* root : scene->RootObjects())
            if (auto* c = root->GetComponent<SceneContext>()) return c;
        return nullptr;
    }
    template <class T>
    T* As() {
        return dynamic_cast<T*>(Context());
    }
    engine::GameObject* Here(const std::string& name) {
        auto* c = Context();
        return c ? c->gameObject().scene().Find(name) : nullptr;
    }
    bool Shown(const std::string& name) {
        auto* o = Here(name);
        return o && o->activeInHierarchy();
    }
    // An object's screen centre, or its world position through the main camera.
    bool ScreenOf(const std::string& name, engine::Vec2& p) {
        auto* o = Here(name);
        if (!o) return false;
        if (engine::ui::UILayout::ScreenCenter(*o, p)) return true;
        auto* cam = engine::render::Camera::Main(*E());
        if (!cam) return false;
        p = cam->WorldToScreen(o->transform().Position());
        return true;
    }
    engine::Vec2 ScreenOf(const std::string& name) {
        engine::Vec2 p;
        EXPECT_TRUE(ScreenOf(name, p)) << name;
        return p;
    }
    bool Tap(const std::string& name) {
        engine::Vec2 p;
        if (!ScreenOf(name, p)) return false;
        // The camera judges a press by where the pointer hovered the frame before.
        E()->Input().MoveTo(p);
        E().Frames(1);
        E().TapScreen(p);
        return true;
    }
    TC::Gameplay::Services::DialogueController* Talk() {
        auto* c = Context();
        return c ? c->Get<TC::Gameplay::Services::DialogueController>() : nullptr;
    }

    // Every event of a type on the current scene's bus from now on.
    template <class Ev>
    std::shared_ptr<std::vector<Ev>> Record() {
        auto& listener = E()->Scenes().PersistentScene().CreateObject("Listener").AddComponent<Listener>();
        auto events = std::make_shared<std::vector<Ev>>();
        keep.push_back(events);
        Context()->Subscribe(
            EventHandler<Ev>(&listener, events.get(), [events](const Ev& e) { events->push_back(e); }));
        return events;
    }
    // Waits for a conversation and taps through it to its end; the id of the last one ended.
    std::string PlayTalk(int maxFrames = 1800) {
        auto ends = Record<TC::Gameplay::Services::DialogEnd>();
        for (int i = 0; i < maxFrames && ends->empty(); ++i) {
            if (auto* d = Talk()) d->Tap();
            E().Frames(1);
        }
        return ends->empty() || !ends->back().Dialog ? std::string() : ends->back().Dialog->Id;
    }
    void Shot(const std::string& name) { EXPECT_TRUE(testing_support::Screenshot(E(), name)); }

    bool drawn;
    bool everyFrame;
    std::optional<testing_support::TestEngine> eng;
    std::vector<std::shared_ptr<void>> keep;
};

class DrawnPlaces : public PlacesFixture {
protected:
    DrawnPlaces() : PlacesFixture(true) {}
};

}  // namespace places_support
