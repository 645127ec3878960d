/*
 * Queues scene loads and unloads and carries them out in ProcessPending, on a later frame than the
 * request; LoadNow and DestroyAll act at once. The queue and the caller's LoadOperation share one
 * LoadState, whose `done` is set last and ends the wait of a routine. An unloaded scene moves from
 * `scenes` to `unloaded` and keeps its memory until FreeUnloaded.
 */
#include "engine/core/SceneManager.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

WaitAwaiter MakeWait(const LoadOperation& op) {
    // The predicate keeps its own share of the state, so the wait does not depend on `op`
    // outliving the co_await expression.
    auto state = op.State();
    return UntilHolds([state] { return !state || state->done; });
}

SceneManager::SceneManager(Engine& engine)
    : eng(engine), persistent(std::make_unique<Scene>(engine, "DontDestroyOnLoad", 0)) {
    // No builder runs for this scene, so nothing else would take it out of Building.
    persistent->state = Scene::State::Loaded;
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(const std::string& name, SceneBuilder builder) { builders[name] = std::move(builder); }

Scene* SceneManager::Find(const std::string& name) const {
    for (const auto& s : scenes)
        if (s->name() == name) return s.get();
    return nullptr;
}

std::vector<std::string> SceneManager::RegisteredNames() const {
    std::vector<std::string> names;
    names.reserve(builders.size());
    for (const auto& [name, builder] : builders) names.push_back(name);
    return names;
}

LoadOperation SceneManager::LoadAsync(const std::string& name, LoadMode mode) {
    auto state = std::make_shared<LoadState>();
    state->sceneName = name;
    state->mode = mode;
    if (!IsRegistered(name)) {
        state->error = "no scene is registered under the name '" + name + "'";
        // Completed on the spot and never queued: a routine awaiting it goes on without losing a
        // frame and can ask Failed().
        state->done = true;
        Log::Error("Scene load failed: " + state->error);
        return LoadOperation(state);
    }
    state->requestedInFrame = eng.Clock().frameCount;
    pending.push_back(state);
    return LoadOperation(state);
}

LoadOperation SceneManager::UnloadAsync(const std::string& name) {
    auto state = std::make_shared<LoadState>();
    state->sceneName = name;
    state->unload = true;
    state->requestedInFrame = eng.Clock().frameCount;
    // The name is not checked here. If no such scene is loaded when the request is processed, a
    // warning is logged and the operation still completes.
    pending.push_back(state);
    return LoadOperation(state);
}

LoadOperation SceneManager::UnloadAsync(const Scene& scene) {
    auto op = UnloadAsync(scene.name());
    // Two loaded scenes can share a name, and the handle singles out this one. The queued entry is
    // the same LoadState, so setting it after the push still counts.
    op.State()->handle = scene.handle();
    return op;
}

Scene* SceneManager::LoadNow(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene load failed: no scene is registered under the name '" + name + "'");
        return nullptr;
    }
    return Build(name, LoadMode::Single);
}

void SceneManager::UnloadScene(Scene& scene) {
    // Every destruction hook runs before anything of the scene is freed; meanwhile nothing new
    // is made in it (the engine refuses it).
    scene.state = Scene::State::Unloading;
    // A copy, because RootObjects returns the live list, which RemoveRoot may change during the
    // walk.
    const auto roots = scene.RootObjects();
    for (auto* root : roots) eng.Destroy(*root);
    for (auto it = scenes.begin(); it != scenes.end(); ++it) {
        if (it->get() != &scene) continue;
        unloaded.push_back(std::move(*it));
        scenes.erase(it);
        eng.HierarchyChanged();
        break;
    }
    // The longest-loaded remaining scene takes over, or none when this was the last.
    if (active == &scene) active = scenes.empty() ? nullptr : scenes.front().get();
}

Scene* SceneManager::Build(const std::string& name, LoadMode mode) {
    if (mode == LoadMode::Single) {
        while (!scenes.empty()) UnloadScene(*scenes.back());
    }
    scenes.push_back(std::make_unique<Scene>(eng, name, nextHandle++));
    eng.HierarchyChanged();
    Scene& scene = *scenes.back();
    // An additive load becomes active only when no scene is.
    if (mode == LoadMode::Single || !active) active = &scene;
    eng.BeginBuild();
    try {
        // An exception from the builder does not cancel the load: it is reported, and the scene
        // stays listed with whatever was made before the throw.
        builders.at(name)(scene);
    } catch (...) {
        Engine::ReportException("builder of scene '" + name + "'");
    }
    // A builder may have replaced its own scene (a load inside it): then it stays unloading.
    if (scene.state == Scene::State::Building) scene.state = Scene::State::Loaded;
    eng.EndBuild();
    Log::Info("Scene loaded: " + name);
    return &scene;
}

bool SceneManager::ProcessPending() {
    if (pending.empty()) return false;
    // Only what was asked for before this frame: a load always completes on a later frame.
    const uint64_t frame = eng.Clock().frameCount;
    batch.clear();
    // The due requests are moved out before any of them runs, since a builder or destruction hook
    // may ask for another load and grow `pending`. A request made in frame 10 is kept during frame
    // 10 and taken in frame 11.
    std::erase_if(pending, [&](const std::shared_ptr<LoadState>& op) {
        if (op->requestedInFrame >= frame) return false;
        batch.push_back(op);
        return true;
    });
    if (batch.empty()) return false;
    for (auto& op : batch) {
        if (op->unload) {
            Scene* s = Find(op->sceneName);
            if (op->handle != 0) {
                // A handle overrides the name match: if that very scene is already gone, another
                // one of the same name is left alone.
                s = nullptr;
                for (const auto& loaded : scenes)
                    if (loaded->handle() == op->handle) s = loaded.get();
            }
            if (s) UnloadScene(*s);
            else Log::Warning("Scene unload: '" + op->sceneName + "' is not loaded");
        } else {
            op->scene = Build(op->sceneName, op->mode);
        }
        op->done = true;
    }
    batch.clear();
    return true;
}

void SceneManager::DestroyAll() {
    while (!scenes.empty()) UnloadScene(*scenes.back());
    const auto roots = persistent->RootObjects();
    // Only the objects go; the persistent scene itself lives as long as the manager.
    for (auto* root : roots) eng.Destroy(*root);
}

}  // namespace engine
