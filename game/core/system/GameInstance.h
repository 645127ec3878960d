#pragma once
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "game/core/system/AppContext.h"
#include "game/core/system/ProfileArguments.h"

#include <string>

namespace Tessarin::Corvantine::Core::System {

// The application context: starts the application services in "Main", shows the loading bar,
// then routes to the first real scene. Its hooks run before every other component's.
class GameInstance final : public AppContext<GameInstance> {
public:
    static constexpr int Order = -1000;
    static constexpr const char* UpdateCheckScene = "UpdateCheck";
    int ExecutionOrder() const override { return Order; }

    const std::string& NextScene() const { return nextScene; }
    void SetNextScene(std::string scene) { nextScene = std::move(scene); }

    ProfileArguments ProfileArgs;
    // A scene that replaces its opener learns the opener's name here, so its exit leads back.
    struct ParentHandover {
        std::string Child;
        std::string Parent;
    } OpenedBy;
    bool FastDialog = false;                  // authored under "Debug & Shortcuts"; unused
    engine::Ref<engine::ui::Slider> loading;  // authored: the loading bar of "Main"

protected:
    void OnServiceReady(ServiceReady ready) override;
    void OnAllServicesReady() override;
    void EndContext() override;

private:
    void Route(const std::string& rememberedScene);
    std::string nextScene = "Game";
};

}  // namespace Tessarin::Corvantine::Core::System
