#pragma once
// The game booted headless with one of the district's places (gym, market, studio; also the
// cafe and boutique for their services' tests) opened on top of the title screen, as the
// district's doors open them. A restart is a second engine on the same data folder.
#include "engine/core/WallClock.h"
#include "engine/ui/UILayout.h"
#include "game/GameBoot.h"
#include "game/core/data/GameState.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/services/SaveLoadSystem.h"
#include "game/core/services/TaskManager.h"
#include "game/core/system/GameInstance.h"
#include "game/gameplay/contexts/Location.h"
#include "game/gameplay/services/DialogueController.h"
#include "game/gameplay/services/NotificationController.h"
#include "tests/game/TitleScreen.h"
#include "tests/support/DebugLogs.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace city_places {

namespace TC = Tessarin::Corvantine;
using TC::Core::Data::GameState;
using TC::Core::Services::PlayerDataManager;
using TC::Core::System::GameInstance;
using TC::Core::System::SceneState;
using TC::Gameplay::Services::DialogueController;
using TC::Gameplay::Services::ScrollState;

class Listener : public engine::Component {};

class CityPlaceFixture : public ::testing::Test {
protected:
    explicit CityPlaceFixture(testing_support::TestEngineOptions options = {})
        : eng(std::make_unique<testing_support::TestEngine>(std::move(options))) {}

    // Boots to the title, lets `prepare` change the record, then opens the place.
    void Open(const std::string& scene, const std::function<void(PlayerDataManager&)>& prepare = {}) {
        ASSERT_TRUE(title_screen::BootToTitle(*eng));
        testing_support::ShowDebugLogs(**eng);  // the saves are counted in the log
        if (prepare) prepare(Player());
        ASSERT_TRUE(title_screen::OpenOnTitle(*eng, scene));
        ASSERT_TRUE(eng->Until([&] { return Place() && Place()->SceneState() == SceneState::Active; }));
        eng->Seconds(0.6f);  // faded in, markers popped
    }
    // The game closed and started again on the same data, the place opened once more.
    void Restart(const std::string& scene) {
        const auto dir = eng->DataDir();
        eng.reset();
        testing_support::TestEngineOptions options;
        options.dataDir = dir;
        eng = std::make_unique<testing_support::TestEngine>(options);
        Open(scene);
    }
    // Leaves by the HUD's back button and waits for the place to end.
    void Leave() {
        ASSERT_TRUE(Tap("HudBack"));
        ASSERT_TRUE(eng->Until([&] { return Place() == nullptr; }));
    }

    TC::Gameplay::Contexts::Location* Place() {
        for (auto* p : (*eng)->FindObjectsOfType<TC::Gameplay::Contexts::Location>()) return p;
        return nullptr;
    }
    template <class T>
    T& Context() {
        auto* t = dynamic_cast<T*>(Place());
        EXPECT_NE(t, nullptr);
        return *t;
    }
    template <class T>
    T& Service() {
        T* s = Place()->Get<T>();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    PlayerDataManager& Player() { return *GameInstance::Instance()->Get<PlayerDataManager>(); }
    TC::Core::Services::TaskManager& Tasks() {
        return *GameInstance::Instance()->Get<TC::Core::Services::TaskManager>();
    }
    TC::Core::Data::Serializables::PlayerData Saved() {
        return GameInstance::Instance()
            ->Get<TC::Core::Services::SaveLoadSystem>()
            ->Load<TC::Core::Data::Serializables::PlayerData>(PlayerDataManager::DefaultId);
    }
    static int32_t SavedFriendLevel(const TC::Core::Data::Serializables::PlayerData& data, const std::string& id) {
        for (const auto& r : data.Friends)
            if (r.Id == id) return r.Level;
        return -1;
    }

    engine::GameObject* Here(const std::string& name) {
        return Place() ? Place()->gameObject().scene().Find(name) : nullptr;
    }
    // A place object's screen centre, or `up` above a world object's position.
    bool ScreenOf(const std::string& name, engine::Vec2& p, float up = 0) {
        engine::GameObject* o = Here(name);
        if (!o) return false;
        if (engine::ui::UILayout::ScreenCenter(*o, p)) return true;
        auto* cam = engine::render::Camera::Main(**eng);
        if (!cam) return false;
        p = cam->WorldToScreen(o->transform().Position() + engine::Vec3{0, up, 0});
        return true;
    }
    engine::Vec2 ScreenOf(const std::string& name, float up = 0) {
        engine::Vec2 p;
        EXPECT_TRUE(ScreenOf(name, p, up)) << name;
        return p;
    }
    // A tap on a place object: its screen centre, or for a standing character its chest.
    bool Tap(const std::string& name, float up = 0) {
        engine::Vec2 p;
        if (!ScreenOf(name, p, up)) return false;
        eng->TapScreen(p);
        return true;
    }
    bool TapCharacter(const std::string& name) { return Tap(name, 1.5f); }

    // Waits for a talk to start, then taps through its lines until it ends or its choices wait.
    bool TalkUntilChoicesOrEnd() {
        auto& d = Service<DialogueController>();
        if (!eng->Until([&] { return d.gameObject().activeInHierarchy(); }, 600)) return false;
        for (int i = 0; i < 60; ++i) {
            if (!eng->Until([&] { return !d.gameObject().activeInHierarchy() || d.State() == ScrollState::finished; }))
                return false;
            if (!d.gameObject().activeInHierarchy()) return true;
            if (d.rootChoice.Get() && d.rootChoice->activeSelf()) return true;
            eng->TapScreen({270, 300});
            eng->Frames(2);
        }
        return false;
    }
    bool Talking() { return Service<DialogueController>().gameObject().activeInHierarchy(); }
    // Taps choice `index` of the waiting choices.
    bool Choose(int index) {
        if (!Tap("Choice" + std::to_string(index))) return false;
        eng->Frames(2);
        return true;
    }

    // Every event of a type on the place's bus from now on.
    template <class Ev>
    std::vector<Ev>& Record() {
        auto& listener = (*eng)->Scenes().PersistentScene().CreateObject("Listener").AddComponent<Listener>();
        auto events = std::make_shared<std::vector<Ev>>();
        keep.push_back(events);
        Place()->Subscribe(TC::Core::System::EventHandler<Ev>(&listener, events.get(),
                                                              [events](const Ev& e) { events->push_back(e); }));
        return *events;
    }

    // The story banner slid in with a step's message and no task row.
    testing::AssertionResult BannerShowsStep(GameState step) {
        auto& banner = Service<TC::Gameplay::Services::NotificationController>();
        const auto* entry = banner.GetNotificationState(step);
        if (!entry) return testing::AssertionFailure() << "no message for the step";
        if (!banner.rootNotif0->activeSelf() || banner.rootUi->anchoredPosition.x != banner.xShow)
            return testing::AssertionFailure() << "the banner is away";
        if (banner.content->text != entry->Message)
            return testing::AssertionFailure() << "it says " << banner.content->text;
        if (banner.rootNotif1->activeSelf()) return testing::AssertionFailure() << "the task row still shows";
        return testing::AssertionSuccess();
    }

    void Shot(const std::string& name) { EXPECT_TRUE(testing_support::Screenshot(*eng, name)); }

    std::unique_ptr<testing_support::TestEngine> eng;
    std::vector<std::shared_ptr<void>> keep;
};

class DrawnCityPlace : public CityPlaceFixture {
protected:
    DrawnCityPlace() : CityPlaceFixture(testing_support::DrawingOptions()) {}
};

}  // namespace city_places
