#pragma once
// A small "Main" whose application context holds only the analytics service, with the real
// "UpdateCheck" scene and a marker "Game" scene behind it.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/Preloading.h"
#include "game/core/services/FirebaseManagerService.h"
#include "game/core/system/GameInstance.h"
#include "game/scenes/UpdateCheckScene.h"
#include "kits/analytics/AnalyticsKit.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>

namespace firebase_support {

using Tessarin::Corvantine::Core::Services::FirebaseManagerService;
using Tessarin::Corvantine::Core::System::GameInstance;
using AppUpdateRequiredEvent = FirebaseManagerService::AppUpdateRequiredEvent;

class Probe : public engine::Component {};

// A "versions" value with one android entry.
inline std::string VersionsValue(const std::string& buildName, bool required) {
    engine::Json list = {{"versions", engine::Json::array({{{"platform", "android"},
                                                            {"buildName", buildName},
                                                            {"buildNumber", 7},
                                                            {"isRequiredUpdate", required}}})}};
    return list.dump();
}

struct AppFixture : ::testing::Test {
    testing_support::TestEngine eng;
    engine::Ref<FirebaseManagerService> firebase;
    std::function<void(FirebaseManagerService&)> configure;

    kits::analytics::AnalyticsKit& Kit() { return kits::analytics::AnalyticsKit::For(*eng); }
    GameInstance& App() { return *GameInstance::Instance(); }

    // The server's remote configuration, read when the service fetches.
    void ServeVersions(const std::string& versionsText) {
        engine::Json doc = {{"versions", versionsText}};
        std::ofstream(kits::analytics::AnalyticsKit::RemoteConfigFile(), std::ios::binary) << doc.dump();
    }

    // Builds "Main"; its services start at the next frame.
    void Boot() {
        eng->Scenes().Register("Main", [this](engine::Scene& scene) {
            engine::GameObject& root = scene.CreateObject("GameInstance");
            auto& app = root.AddComponent<GameInstance>();
            auto& service = scene.CreateObject("FirebaseManagerService", &root).AddComponent<FirebaseManagerService>();
            if (configure) configure(service);
            app.services = {&service};
            firebase = &service;
        });
        eng->Scenes().Register("UpdateCheck", Tessarin::Corvantine::Scenes::BuildUpdateCheckScene);
        eng->Scenes().Register("Game", [](engine::Scene& scene) { scene.CreateObject("GameMarker"); });
        Tessarin::Corvantine::Preloading::BeforeSceneLoad(*eng, "Main");
    }
    // Boots and lets the dependency check answer.
    void BootReady() {
        Boot();
        ASSERT_TRUE(eng.Until([&] { return firebase && firebase->IsReady(); }, 30));
    }
    bool InScene(const std::string& name) { return eng->Scenes().Find(name) != nullptr; }
};

}  // namespace firebase_support
