#pragma once
// An application context in a small test scene, with the services a test puts in its list.
#include "engine/core/Scene.h"
#include "game/core/Preloading.h"
#include "game/core/system/GameInstance.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace testing_support {

class ServiceScene : public ::testing::Test {
protected:
    using GameInstance = Tessarin::Corvantine::Core::System::GameInstance;
    using BaseService = Tessarin::Corvantine::Core::System::BaseService;
    // Adds the services under the application object and returns them in list order.
    using ServiceBuilder = std::function<std::vector<BaseService*>(engine::GameObject& app)>;

    static constexpr const char* SceneName = "ServiceTest";

    void SetUp() override { previousFirstScene = Tessarin::Corvantine::Preloading::FirstScene; }
    void TearDown() override { Tessarin::Corvantine::Preloading::FirstScene = previousFirstScene; }

    // Builds the scene and runs frames until every service of the list is ready.
    void StartApp(ServiceBuilder addServices) {
        // Started "from Main": once ready, the context routes on to an empty update check.
        Tessarin::Corvantine::Preloading::FirstScene = SceneName;
        eng->Scenes().Register("UpdateCheck", [](engine::Scene&) {});
        eng->Scenes().Register(SceneName, [addServices](engine::Scene& scene) {
            engine::GameObject& root = scene.CreateObject("GameInstance");
            auto& app = root.AddComponent<GameInstance>();
            for (BaseService* s : addServices(root)) app.services.emplace_back(s);
        });
        ASSERT_NE(eng->Scenes().LoadNow(SceneName), nullptr);
        ASSERT_TRUE(eng.Until(
            [] {
                const GameInstance* app = GameInstance::Instance();
                if (!app) return false;
                for (const auto& s : app->services)
                    if (!s || !s->IsReady()) return false;
                return true;
            },
            10));
    }

    // A service on its own child object of the application object.
    template <class T>
    static T& AddService(engine::GameObject& app, const std::string& name) {
        return app.scene().CreateObject(name, &app).AddComponent<T>();
    }

    TestEngine eng;

private:
    std::string previousFirstScene;
};

}  // namespace testing_support
