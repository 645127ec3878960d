/*
 * Runs one scene's life on top of the base context. Start covers the screen, collects what the
 * scene needs and starts its services; once they are all ready the cover lifts and the scene
 * becomes Active. Leaving takes one of two paths: a replacing load, or an additive load that
 * suspends this scene until the opened one announces SceneQuit on the application's bus. The
 * changeUnderWay flag gates both: ChangeScene, ExitScene and the camera moves test it, while the
 * "Now" routines set it and rely on their caller having tested it.
 */
#include "game/core/system/SceneContext.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/services/DBG.h"
#include "game/core/services/Fader.h"
#include "game/core/system/GameInstance.h"
#include "game/core/system/InputEvents.h"

namespace Tessarin::Corvantine::Core::System {

using Services::DBG;
using Services::Fader;

const std::string& SceneContext::SceneName() const { return gameObject().scene().name(); }

GameInstance& SceneContext::App() const { return *GameInstance::Instance(); }

SceneContext* SceneContext::InScene(const engine::GameObject& object) {
    // A scene's context sits on one of its root objects.
    for (auto* root : object.scene().RootObjects())
        if (auto* context = root->GetComponent<SceneContext>()) return context;
    return nullptr;
}

void SceneContext::Uncover() {
    if (auto* app = GameInstance::Instance()) app->Trigger(FadeStart(0.3f, true));
}

void SceneContext::Start() {
    // This override doesn't call BaseContext::Start, so the map is filled here. It must come
    // before CheckNeeds, because SceneNeeds::Own looks services up in it.
    MapServices();
    GameInstance* app = GameInstance::Instance();
    if (!app) {
        // The first scene of a start outside "Main": it is about to be replaced.
        DBG::Warning("SceneContext " + gameObject().name() + " has no application context; services not started");
        return;
    }
    // Only the scene named as Child takes the hand-over, and an authored parentScene wins over it.
    // Clearing it keeps a later start of the same scene from reading an old opener.
    if (app->OpenedBy.Child == SceneName()) {
        if (parentScene.empty()) parentScene = app->OpenedBy.Parent;
        app->OpenedBy = {};
    }
    fader = app->Get<Fader>();
    // The cover starts before the services do: an empty list, or a last service that reports ready
    // inside StartService, reaches OnAllServicesReady and its Uncover within StartContext.
    if (Fader* f = fader.Get()) StartRoutine(f->StartFade(false, 0));
    if (auto* cam = kamera.Get()) initialCameraSize = cam->orthographicSize;
    if (!CheckNeeds(*app)) return;
    DBG::Log("SceneContext starting " + gameObject().name());
    StartContext();
}

bool SceneContext::CheckNeeds(const BaseContext& app) {
    SceneNeeds needs(*this, &app);
    DeclareNeeds(needs);
    needsMet = needs.Passed();
    if (!needsMet) {
        // A scene built wrong: said once, and the screen is uncovered rather than left black.
        DBG::Error("Scene " + SceneName() + " cannot start: it needs " + needs.FirstMissing());
        Uncover();
    }
    return needsMet;
}

void SceneContext::OnAllServicesReady() {
    Uncover();
    sceneState = System::SceneState::Active;
}

void SceneContext::Update() {
    if (!DBG::HasOverlay()) return;
    // Assigning and appending to the member string reuses its storage from frame to frame.
    statText.assign(SceneStateName(sceneState));
    statText.append(" | ").append(SceneName());
    DBG::Stat("SceneState", statText);
}

void SceneContext::OnDestroy() {
    DBG::Log("SceneContext destroying " + gameObject().name());
    EndContext();
}

void SceneContext::EndContext() {
    // Services end before the application is looked up, so they get their EndService even when the
    // application context is already gone.
    BaseContext::EndContext();
    GameInstance* app = GameInstance::Instance();
    if (!app) return;
    // A parent that ends while waiting for its child must not be resumed by the child's end.
    if (waitingForChild) {
        app->Unsubscribe(EventHandler<SceneQuit>(this, &SceneContext::OnSceneQuit));
        waitingForChild = false;
    }
    // Sent for every ending scene, not just one opened on top, so listeners must compare the name.
    app->Trigger(SceneQuit(SceneName()));
}

engine::Routine SceneContext::ChangeScene(std::string sceneName, bool additive, float duration) {
    if (!CanChangeScene()) {
        DBG::Log("Scene change to " + sceneName + " ignored: another is under way");
        co_return;
    }
    co_await ChangeSceneNow(std::move(sceneName), additive, duration);
}

bool SceneContext::OpenOnTop(const std::string& sceneName, float duration) {
    if (!engine().Scenes().IsRegistered(sceneName)) {
        DBG::Error("Scene " + sceneName + " is not built yet; it cannot be opened");
        return false;
    }
    // Tested here as well as in ChangeScene, because the routine can't report a refusal back
    // through this return value. True means only that the change was started; its load can still
    // fail.
    if (!CanChangeScene()) return false;
    StartRoutine(ChangeScene(sceneName, true, duration));
    return true;
}

void SceneContext::ShowAgain() {
    changeUnderWay = false;
    Uncover();
    sceneState = System::SceneState::Active;
}

// Called directly by AnimateSceneEnter, which has already set changeUnderWay; going through
// ChangeScene would make it refuse its own change.
engine::Routine SceneContext::ChangeSceneNow(std::string sceneName, bool additive, float duration) {
    changeUnderWay = true;
    sceneState = System::SceneState::Inactive;
    if (Fader* f = fader.Get()) co_await f->StartFade(false, duration);
    nextScene = sceneName;
    if (!additive) {
        // Stored before the load because the new scene's Start reads it. If "Game" is replaced by
        // "Shop", this holds {"Shop", "Game"}, and "Shop" with an empty parentScene gets "Game".
        if (auto* app = GameInstance::Instance()) app->OpenedBy = {sceneName, SceneName()};
        auto load = engine().Scenes().LoadAsync(sceneName);
        co_await load;
        // Nothing replaced us: show this scene again rather than a covered screen.
        if (load.Failed()) ShowAgain();
        co_return;
    }
    GameInstance* app = GameInstance::Instance();
    if (app) {
        app->Subscribe(EventHandler<SceneQuit>(this, &SceneContext::OnSceneQuit));
        waitingForChild = true;
    }
    auto load = engine().Scenes().LoadAsync(sceneName, engine::LoadMode::Additive);
    co_await load;
    if (load.Failed()) {
        if (app) app->Unsubscribe(EventHandler<SceneQuit>(this, &SceneContext::OnSceneQuit));
        waitingForChild = false;
        ShowAgain();
        co_return;
    }
    engine::Scene* loaded = load.GetScene();
    DBG::Log("Loaded additive scene: " + (loaded ? loaded->name() : sceneName));
    if (loaded) {
        for (auto* root : loaded->RootObjects()) {
            if (auto* child = root->GetComponent<SceneContext>()) {
                // Overwrites even an authored parentScene, unlike the OpenedBy hand-over.
                child->parentScene = SceneName();
                break;
            }
        }
    }
    // changeUnderWay stays true from here until ResumeContext, which keeps this scene from
    // starting another change while covered.
    SuspendContext();
}

void SceneContext::OnSceneQuit(SceneQuit quit) {
    DBG::Log("Received SceneQuit for scene " + quit.SceneName);
    if (quit.SceneName != nextScene) return;
    // Unsubscribing during delivery is allowed because Trigger walks a snapshot of the handler
    // list.
    if (auto* app = GameInstance::Instance())
        app->Unsubscribe(EventHandler<SceneQuit>(this, &SceneContext::OnSceneQuit));
    waitingForChild = false;
    ResumeContext();
}

void SceneContext::SuspendContext() {
    BaseContext::SuspendContext();
    DBG::Log("Suspending scene " + gameObject().name());
    EnableSiblings(false);
}

void SceneContext::ResumeContext() {
    // Undoes the zoom to TargetCameraSize made by MoveCamera, for instance from 2.5 back to 5.
    if (auto* cam = kamera.Get()) cam->orthographicSize = initialCameraSize;
    BaseContext::ResumeContext();
    DBG::Log("Resuming scene " + gameObject().name());
    EnableSiblings(true);
    sceneState = System::SceneState::Active;
    changeUnderWay = false;
}

// A root the scene had hidden (a character away, a popup closed) stays hidden on the way back.
void SceneContext::EnableSiblings(bool enable) {
    if (enable) {
        for (const auto& root : suspendedRoots)
            if (auto* r = root.Get()) r->SetActive(true);
        // Without this, the next resume would also show roots the scene had hidden itself in the
        // meantime.
        suspendedRoots.clear();
        return;
    }
    // The list includes the root carrying this context, so that one is hidden too.
    for (auto* root : gameObject().scene().RootObjects()) {
        if (!root->activeSelf()) continue;
        suspendedRoots.emplace_back(root);
        root->SetActive(false);
    }
}

engine::Routine SceneContext::ExitScene(float duration) {
    if (!CanChangeScene()) {
        DBG::Log("Exit of " + gameObject().name() + " ignored: a scene change is under way");
        co_return;
    }
    co_await ExitSceneNow(duration);
}

engine::Routine SceneContext::ExitSceneNow(float duration) {
    changeUnderWay = true;
    sceneState = System::SceneState::Inactive;
    DBG::Log("Exiting scene " + gameObject().name());
    if (Fader* f = fader.Get()) co_await f->StartFade(false, duration);
    auto& scenes = engine().Scenes();
    // With another scene still loaded, unloading is enough: this context's end triggers SceneQuit,
    // which wakes the opener. As the only scene, it has to load its parent instead.
    if (scenes.LoadedCount() >= 2) {
        DBG::Log("current loaded scenes: " + std::to_string(scenes.LoadedCount()));
        scenes.UnloadAsync(gameObject().scene());
    } else if (parentScene.empty()) {
        DBG::Warning("Cannot load parent scene, name is empty!");
        changeUnderWay = false;
    } else {
        DBG::Log("Loading parent scene " + parentScene);
        scenes.LoadAsync(parentScene);
    }
}

engine::Routine SceneContext::MoveCamera(engine::Vec2 newPos, float duration) {
    engine::render::Camera* cam = kamera.Get();
    if (!cam) co_return;
    // Not awaited, so the zoom runs alongside the move below, over the same duration.
    engine::tween::OrthoSize(*cam, TargetCameraSize, duration).SetEase(engine::tween::Ease::Linear);
    // The target is 2D, so the camera keeps its own z: moving to (3, 1) from z = -10 ends at (3,
    // 1, -10).
    const float depth = cam->transform().Position().z;
    auto move = engine::tween::Move(cam->gameObject(), {newPos.x, newPos.y, depth}, duration)
                    .SetEase(engine::tween::Ease::Linear);
    co_await move;
}

engine::Routine SceneContext::AnimateSceneEnter(engine::Vec2 newPos, std::string nextSceneName, float duration) {
    if (!CanChangeScene()) co_return;
    DBG::Log("Start AnimateSceneEnter to " + nextSceneName);
    // Set before the camera moves, so a second tap during the move is ignored.
    changeUnderWay = true;
    sceneState = System::SceneState::Inactive;
    co_await MoveCamera(newPos, duration);
    co_await ChangeSceneNow(nextSceneName, true, 0.2f);
}

engine::Routine SceneContext::ExitWithDoor(engine::Vec2 newPos, float duration) {
    if (!CanChangeScene()) co_return;
    changeUnderWay = true;
    sceneState = System::SceneState::Inactive;
    co_await MoveCamera(newPos, duration);
    // The duration applies twice, first to the camera move and then to the fade: 0.5 takes about
    // one second before the unload or load begins.
    co_await ExitSceneNow(duration);
}

bool SceneContext::IsApartmentScene() const { return SceneName().find("HarlemApartment") != std::string::npos; }

}  // namespace Tessarin::Corvantine::Core::System
