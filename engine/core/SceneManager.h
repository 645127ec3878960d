#pragma once
// Loads scenes by name from registered builder functions: replacing all scenes or on top of
// them. Loads and unloads complete on a later frame; a routine can co_await the operation.
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {

using SceneBuilder = std::function<void(Scene&)>;

enum class LoadMode { Single, Additive };

struct LoadState {
    std::string sceneName;
    LoadMode mode = LoadMode::Single;
    bool done = false;
    bool unload = false;
    int handle = 0;  // unload of one scene by its handle (0: by name)
    uint64_t requestedInFrame = 0;
    Scene* scene = nullptr;  // valid right after completion, while the scene lives
    std::string error;
};

class LoadOperation {
public:
    LoadOperation() = default;
    explicit LoadOperation(std::shared_ptr<LoadState> s) : state(std::move(s)) {}
    bool IsDone() const { return !state || state->done; }
    bool Failed() const { return state && !state->error.empty(); }
    const std::string& Error() const { return state->error; }
    Scene* GetScene() const { return state ? state->scene : nullptr; }
    const std::shared_ptr<LoadState>& State() const { return state; }

private:
    std::shared_ptr<LoadState> state;
};

WaitAwaiter MakeWait(const LoadOperation& op);

class SceneManager {
public:
    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void Register(const std::string& name, SceneBuilder builder);
    bool IsRegistered(const std::string& name) const { return builders.contains(name); }
    // Every registered scene name, in name order.
    std::vector<std::string> RegisteredNames() const;

    LoadOperation LoadAsync(const std::string& name, LoadMode mode = LoadMode::Single);
    // Replacing load done at once (the hook that runs before the first scene).
    Scene* LoadNow(const std::string& name);
    LoadOperation UnloadAsync(const std::string& name);
    LoadOperation UnloadAsync(const Scene& scene);

    Scene* ActiveScene() const { return active; }
    std::string ActiveSceneName() const { return active ? active->name() : std::string(); }
    // Loaded scenes, without the scene of kept-alive objects.
    int LoadedCount() const { return static_cast<int>(scenes.size()); }
    const std::vector<std::unique_ptr<Scene>>& Loaded() const { return scenes; }
    Scene* Find(const std::string& name) const;
    Scene& PersistentScene() { return *persistent; }

    // Frame step: finishes the loads asked for before this frame. True when any completed.
    bool ProcessPending();
    // Quit: every scene and the kept-alive objects are destroyed.
    void DestroyAll();
    // End of frame: scenes unloaded this frame are freed.
    void FreeUnloaded() { unloaded.clear(); }
    // Every scene that still holds objects: loaded, kept-alive, unloaded this frame.
    template <class F>
    void ForEachScene(F&& visit) const {
        for (const auto& s : scenes) visit(*s);
        visit(*persistent);
        for (const auto& s : unloaded) visit(*s);
    }

private:
    void UnloadScene(Scene& scene);
    Scene* Build(const std::string& name, LoadMode mode);

    Engine& eng;
    std::map<std::string, SceneBuilder> builders;
    std::vector<std::unique_ptr<Scene>> scenes;
    std::unique_ptr<Scene> persistent;
    std::vector<std::unique_ptr<Scene>> unloaded;  // freed at the end of the frame
    Scene* active = nullptr;
    std::vector<std::shared_ptr<LoadState>> pending;
    std::vector<std::shared_ptr<LoadState>> batch;
    int nextHandle = 1;
};

}  // namespace engine
