/*
 * Starts a small application with three services for a test and collects the stat changes it
 * sends. StartServices registers a scene, whose builder creates the context and the services, lets
 * the test's callback adjust them and only then lists them; it loads that scene and runs frames
 * until the record and the analytics are ready. The pointers in Services are null before that
 * call. The stat listener is added last, so changes made during start-up are not in statEvents.
 * The free functions at the end make records and default data for the callback to hand over.
 */
#pragma once
// An application context with the save store, the player data service and the analytics service,
// built in a scene of its own so each test controls the authored references.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/services/FirebaseManagerService.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/services/SaveLoadSystem.h"
#include "game/core/system/AppContext.h"
#include "kits/analytics/AnalyticsKit.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace player_services_test {

namespace Core = Tessarin::Corvantine::Core;
using Core::Data::Attribute;
using Core::Services::FirebaseManagerService;
using Core::Services::PlayerDataManager;
using Core::Services::SaveLoadSystem;
using Core::Services::StatChanged;

// Routes nowhere when ready, unlike the GameInstance.
class TestApp : public Core::System::AppContext<TestApp> {
protected:
    // With no route taken, the scene built by the fixture stays loaded and the pointers into it
    // stay good for the whole test.
    void OnAllServicesReady() override {}
};

// Does nothing itself; it is the component a subscription is made for.
class Listener : public engine::Component {};

// Plain pointers to components that the scene owns, so nothing here is to be deleted.
struct Services {
    SaveLoadSystem* saveLoad = nullptr;
    PlayerDataManager* playerData = nullptr;
    FirebaseManagerService* firebase = nullptr;
    TestApp* app = nullptr;
};

class PlayerServicesFixture : public ::testing::Test {
protected:
    testing_support::TestEngine eng;
    Services s;
    std::vector<StatChanged> statEvents;

    using Configure = std::function<void(SaveLoadSystem&, PlayerDataManager&)>;

    // Builds the context, starts it and waits until the record and the analytics are ready.
    void StartServices(const Configure& configure = {}) {
        // The callback is copied into the builder, because the scene registry keeps the builder
        // after this call has returned.
        eng->Scenes().Register("PlayerApp", [this, configure](engine::Scene& scene) {
            engine::GameObject& root = scene.CreateObject("App");
            s.app = &root.AddComponent<TestApp>();
            s.saveLoad = &scene.CreateObject("SaveLoadSystem", &root).AddComponent<SaveLoadSystem>();
            s.playerData = &scene.CreateObject("PlayerDataManager", &root).AddComponent<PlayerDataManager>();
            s.firebase = &scene.CreateObject("Firebase", &root).AddComponent<FirebaseManagerService>();
            // Set before the callback so that a test can replace it. The other authored references
            // stay as they are unless the callback sets them.
            s.playerData->rules = std::make_shared<Core::Data::SO::Rules>();
            if (configure) configure(*s.saveLoad, *s.playerData);
            s.app->services = {s.saveLoad, s.playerData, s.firebase};
        });
        eng->Scenes().LoadNow("PlayerApp");
        ASSERT_TRUE(eng.Until([&] { return s.playerData->IsReady() && s.firebase->IsReady(); }));
        // Placed in the persistent scene, so that loading another scene does not take the listener
        // away.
        auto& listener = eng->Scenes().PersistentScene().CreateObject("StatListener").AddComponent<Listener>();
        s.app->Subscribe(Core::System::EventHandler<StatChanged>(
            &listener, "stats", [this](const StatChanged& e) { statEvents.push_back(e); }));
    }

    // Only for use after StartServices, as the pointer is null until then.
    PlayerDataManager& Player() { return *s.playerData; }
    const std::vector<kits::analytics::AnalyticsKit::LoggedEvent>& AnalyticsEvents() {
        return kits::analytics::AnalyticsKit::For(*eng).Events();
    }
    std::filesystem::path SavesDir() const { return eng.DataDir() / "Saves"; }
};

// A record with one entry per stat, all 0 unless given.
inline Core::Data::Serializables::PlayerData RecordWith(std::vector<Core::Data::AttributeValue> stats) {
    Core::Data::Serializables::PlayerData d;
    d.Stats = std::move(stats);
    return d;
}

inline std::shared_ptr<const Core::Data::SO::DefaultPlayerData> Defaults(Core::Data::Serializables::PlayerData d) {
    // Filled while it can still be changed, then handed out as read-only.
    auto asset = std::make_shared<Core::Data::SO::DefaultPlayerData>();
    asset->DefaultData = std::move(d);
    return asset;
}

}  // namespace player_services_test
