#pragma once
// The context of one scene: covers the screen at start, uncovers it when the scene's services
// are ready, and carries the scene flow (replace, open on top with suspend/resume, doors, exit).
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "game/core/system/BaseContext.h"
#include "game/core/system/SceneEvents.h"
#include "game/core/system/SceneNeeds.h"

#include <string>
#include <vector>

namespace Tessarin::Corvantine::Core::Services {
class Fader;
}

namespace Tessarin::Corvantine::Core::System {

class GameInstance;

class SceneContext : public BaseContext {
public:
    static constexpr float TargetCameraSize = 2.5f;

    std::string parentScene;                     // authored, or handed over by the opener
    engine::Ref<engine::render::Camera> kamera;  // authored

    engine::render::Camera* Kamera() const { return kamera.Get(); }
    System::SceneState SceneState() const { return sceneState; }
    const std::string& NextSceneName() const { return nextScene; }

    // A change asked for while another is under way (a second tap during the fade, or while a
    // scene opened on top is showing) is ignored.
    engine::Routine ChangeScene(std::string sceneName, bool additive, float duration);
    bool CanChangeScene() const { return !changeUnderWay; }
    // Opens a scene on top with ChangeScene, run on this context. A scene that is not built is
    // logged as an error naming it and nothing changes. False when nothing was started.
    bool OpenOnTop(const std::string& sceneName, float duration);
    engine::Routine AnimateSceneEnter(engine::Vec2 newPos, std::string nextSceneName, float duration);
    bool IsApartmentScene() const;
    void SetupScene(std::string parentSceneName) { parentScene = std::move(parentSceneName); }
    void ActivateScene(bool activate) {
        sceneState = activate ? System::SceneState::Active : System::SceneState::Inactive;
    }

    virtual engine::Routine ExitScene(float duration);
    // The context of the scene an object lives in, or null.
    static SceneContext* InScene(const engine::GameObject& object);
    // False when the scene's start found something it needs missing (logged once, naming it).
    bool NeedsMet() const { return needsMet; }

protected:
    // States what the scene needs (see SceneNeeds); runs once, before the scene's start.
    virtual void DeclareNeeds(SceneNeeds&) {}
    // The application context. A scene starts only with it, so StartContext, the handlers it
    // subscribes and the suspend/resume pair use it unchecked; an end may come after it is gone.
    GameInstance& App() const;
    engine::Routine ExitWithDoor(engine::Vec2 newPos, float duration);
    void EnableSiblings(bool enable);
    const std::string& SceneName() const;

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnAllServicesReady() override;
    void EndContext() override;
    void SuspendContext() override;
    void ResumeContext() override;

    System::SceneState sceneState = System::SceneState::Init;

private:
    void OnSceneQuit(SceneQuit quit);
    engine::Routine MoveCamera(engine::Vec2 newPos, float duration);
    engine::Routine ChangeSceneNow(std::string sceneName, bool additive, float duration);
    engine::Routine ExitSceneNow(float duration);
    void ShowAgain();
    bool CheckNeeds(const BaseContext& app);
    void Uncover();  // the fader's cover lifts
    bool changeUnderWay = false;
    bool needsMet = true;

    std::string nextScene;
    engine::Ref<Services::Fader> fader;
    float initialCameraSize = 5;
    bool waitingForChild = false;
    std::string statText;
    std::vector<engine::Ref<engine::GameObject>> suspendedRoots;  // shown when the scene was covered
};

}  // namespace Tessarin::Corvantine::Core::System
