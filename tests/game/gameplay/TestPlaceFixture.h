#pragma once
// The whole game booted headless, with the test set opened on top of the landing screen
// through its shortcut: every test here plays the real services of a place.
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "game/GameBoot.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/services/TaskManager.h"
#include "game/core/system/GameInstance.h"
#include "game/gameplay/components/GameHub.h"
#include "game/gameplay/contexts/TestPlace.h"
#include "game/gameplay/services/InteractionEvents.h"
#include "tests/support/Screenshots.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace test_place {

namespace TC = Tessarin::Corvantine;
using TC::Core::Services::PlayerDataManager;
using TC::Core::Services::TaskManager;
using TC::Core::System::EventHandler;
using TC::Core::System::GameInstance;
using TC::Gameplay::Contexts::TestPlace;

class Listener : public engine::Component {};

class TestPlaceFixture : public ::testing::Test {
protected:
    explicit TestPlaceFixture(testing_support::TestEngineOptions options = {}) : eng(std::move(options)) {}

    void SetUp() override { OpenTestPlace(); }

    // Boots to the landing screen, lets `prepare` change the record, then taps the shortcut.
    void OpenTestPlace(const std::function<void(PlayerDataManager&)>& prepare = {}) {
        TC::Boot(*eng);
        ASSERT_TRUE(eng.Until([&] { return Hub() && Hub()->Step() == TC::Gameplay::Components::GameHub::TaskStep::Ready; }));
        eng.Seconds(0.5f);
        if (prepare) prepare(Player());
        ASSERT_TRUE(eng.TapObject("TestPlace"));
        ASSERT_TRUE(eng.Until([&] { return Place() && Place()->SceneState() == TC::Core::System::SceneState::Active; }));
        eng.Seconds(0.6f);  // faded in, markers popped
    }

    TC::Gameplay::Components::GameHub* Hub() {
        auto* root = eng.Find("Game");
        return root ? root->GetComponent<TC::Gameplay::Components::GameHub>() : nullptr;
    }
    TestPlace* Place() {
        for (auto* p : eng->FindObjectsOfType<TestPlace>()) return p;
        return nullptr;
    }
    template <class T>
    T& Service() {
        T* s = Place()->Get<T>();
        EXPECT_NE(s, nullptr);
        return *s;
    }
    PlayerDataManager& Player() { return *GameInstance::Instance()->Get<PlayerDataManager>(); }
    TaskManager& Tasks() { return *GameInstance::Instance()->Get<TaskManager>(); }

    // Collects every event of a type on the test set's bus.
    template <class E>
    std::vector<E>& Record() {
        auto& listener = eng->Scenes().PersistentScene().CreateObject("Listener").AddComponent<Listener>();
        auto events = std::make_shared<std::vector<E>>();
        keep.push_back(events);
        Place()->Subscribe(EventHandler<E>(&listener, events.get(), [events](const E& e) { events->push_back(e); }));
        return *events;
    }

    // An object of the test set (the landing screen below has objects of the same names).
    engine::GameObject* Here(const std::string& name) { return Place() ? Place()->gameObject().scene().Find(name) : nullptr; }
    engine::Vec2 ScreenOf(const std::string& name) {
        engine::Vec2 p;
        engine::GameObject* o = Here(name);
        EXPECT_NE(o, nullptr) << name;
        if (!o) return p;
        if (engine::ui::UILayout::ScreenCenter(*o, p)) return p;
        if (auto* cam = engine::render::Camera::Main(*eng)) p = cam->WorldToScreen(o->transform().Position());
        return p;
    }
    bool Tap(const std::string& name) {
        if (!Here(name)) return false;
        eng.TapScreen(ScreenOf(name));
        return true;
    }
    // A press, `frames` held frames, a release; the pointer moves by `step` each held frame.
    void Swipe(engine::Vec2 from, engine::Vec2 step, int frames) {
        eng->Input().PressAt(from);
        eng.Frames(1);
        engine::Vec2 p = from;
        for (int i = 0; i < frames; ++i) {
            p += step;
            eng->Input().MoveTo(p);
            eng.Frames(1);
        }
        eng->Input().ReleaseAt(p);
        eng.Frames(1);
    }
    void Shot(const std::string& name) { EXPECT_TRUE(testing_support::Screenshot(eng, name)); }

    testing_support::TestEngine eng;
    std::vector<std::shared_ptr<void>> keep;
};

// The same with drawing, for the tests that take screenshots.
class DrawnTestPlace : public TestPlaceFixture {
protected:
    DrawnTestPlace() : TestPlaceFixture(testing_support::DrawingOptions()) {}
};

}  // namespace test_place
