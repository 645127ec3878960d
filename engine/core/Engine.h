#pragma once
// Read first: the Engine is one object that owns the frame loop and every module; it is passed
// to what needs it (components reach it through engine()). One frame, in order:
//   clock -> input events -> Start of new components -> Update -> routines -> tweens ->
//   scene loads (awaiting routines resume right after the new scene's Awake) -> LateUpdate ->
//   end-of-frame routines -> draw -> free what was destroyed.
#include "engine/core/ComponentCast.h"
#include "engine/core/FrameClock.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineRunner.h"
#include "engine/core/SceneManager.h"
#include "engine/input/InputState.h"
#include "engine/render/RenderBackend.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

namespace tween {
class TweenManager;
}
namespace render {
class FrameRenderer;
}
namespace ui {
class EventSystem;
}
namespace audio {
class AudioDevice;
}

// Debug builds and CORVANTINE_CHECKS builds (the sanitizer's) test the engine's own lists and
// caches as they go.
#if !defined(NDEBUG) || defined(CORVANTINE_CHECKS)
inline constexpr bool CheckedBuild = true;
#else
inline constexpr bool CheckedBuild = false;
#endif

// A component type looked up every frame (cameras, canvases) declares
//     static constexpr bool IndexedByType = true;
// and the engine keeps its own list of them, in the frame list's order, so that
// ForEachObjectOfType walks a handful of entries instead of every component.
template <class T>
concept IndexedComponent = T::IndexedByType;

struct EngineConfig {
    render::BackendKind backend = render::BackendKind::None;
    int width = 540;
    int height = 960;
    std::string title = "Corvantine";
    float fixedDelta = 0;  // > 0: every frame advances by exactly this (headless, tests)
    uint64_t seed = 12345;
    std::filesystem::path dataDir;  // empty: the per-user data folder
    bool realAudio = false;         // try a real audio device
    bool drawEveryFrame = true;     // false: an offscreen frame is drawn only for a screenshot
};

class Engine {
public:
    explicit Engine(EngineConfig config = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    const EngineConfig& Config() const { return config; }
    FrameClock& Clock() { return clock; }
    const FrameClock& Clock() const { return clock; }
    SceneManager& Scenes() { return *scenes; }
    RoutineRunner& Routines() { return routines; }
    tween::TweenManager& Tweens() { return *tweens; }
    Random& Rand() { return random; }
    InputState& Input() { return input; }
    render::RenderBackend& Backend() { return *backend; }
    render::FrameRenderer& Renderer() { return *renderer; }
    audio::AudioDevice& Audio() { return *audioDevice; }
    ui::EventSystem& UIEvents() { return *uiEvents; }

    // One frame. delta <= 0 uses the fixed delta (or the real elapsed time without one).
    void Step(float delta = 0);
    void StepFrames(int frames, float delta = 0);
    // Steps until the predicate holds or maxFrames pass; true when it held.
    bool StepUntil(const std::function<bool()>& predicate, int maxFrames = 600, float delta = 0);
    // Runs until Quit or the frame budget (frames <= 0: unbounded).
    void Run(int frames = 0);
    void RequestQuit() { quitRequested = true; }
    bool QuitRequested() const { return quitRequested; }
    // OnApplicationQuit everywhere, then every object is destroyed.
    void Shutdown();
    bool IsShutDown() const { return shutDown; }

    // Objects
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachObjectOfType<T>([&out](T* t) { out.push_back(t); }, includeInactive);
        return out;
    }
    // Visits the live components of type T without building a list (lookups made every frame).
    // The visitor must not create or destroy objects; take FindObjectsOfType's copy for that.
    template <class T, class F>
    void ForEachObjectOfType(F&& visit, bool includeInactive = false) const {
        const std::vector<Component*>& list = CandidatesOf<T>();
        for (size_t i = 0; i < list.size(); ++i) {
            Component* c = list[i];
            if (c->destroyed || !(includeInactive || c->gameObject().activeInHierarchy())) continue;
            if (auto* t = ComponentCast<T>(c)) visit(t);
        }
    }
    // Groups object creation so that Awake runs once the whole batch is wired (scene builds,
    // prefab instances). Outside a batch, AddComponent awakens at once.
    void BeginBuild() { ++buildDepth; }
    void EndBuild();
    bool Building() const { return buildDepth > 0; }

    // Changes with every change of what the scenes hold and how it hangs together: objects
    // made, parented, reordered or destroyed, components added or destroyed, scenes loaded or
    // unloaded (not with moves, activation or enabling). What walks the hierarchy every frame
    // (the draw collection, the UI walk) keeps what it found while this stands still.
    uint64_t HierarchyVersion() const { return hierarchyVersion; }

    // Render the current scene state into the backend (also used for screenshots).
    void Draw();
    bool SaveScreenshot(const std::filesystem::path& file);
    void SetClearColor(Color c) { clearColor = c; }

    // Logs an exception that escaped a hook or callback, naming where it came from.
    static void ReportException(const std::string& origin);

    // The most recently constructed engine still alive (the game's statics reach it).
    static Engine* Current();

    // Why nothing may be created in `scene` (under `parent`, when given) or attached to
    // `parent`: the reason, or nullptr when it may. The one lifetime rule, asked by every
    // way in (CreateObject, AddComponent, DontDestroyOnLoad): nothing attaches to what is
    // being destroyed (a destroyed object, a scene being unloaded or already unloaded).
    // What is refused is logged, naming it, and is born destroyed.
    static const char* Refusal(const Scene& scene, const GameObject* parent);

private:
    // One indexed type's components: every registered one that casts to it, in `ordered`'s
    // order (appended on Register, sorted with it, swept with it).
    struct TypeIndex {
        bool (*matches)(Component&) = nullptr;
        std::vector<Component*> members;
    };
    static size_t NextTypeIndexSlot();
    template <class T>
    static size_t TypeIndexSlot() {
        static const size_t slot = NextTypeIndexSlot();
        return slot;
    }
    template <class T>
    const std::vector<Component*>& CandidatesOf() const {
        if constexpr (IndexedComponent<T>) {
            const size_t slot = TypeIndexSlot<T>();
            if (slot >= typeIndices.size()) typeIndices.resize(slot + 1);
            auto& index = typeIndices[slot];
            if (!index) index = BuildTypeIndex([](Component& c) { return ComponentCast<T>(&c) != nullptr; });
            return index->members;
        } else {
            return ordered;
        }
    }
    std::unique_ptr<TypeIndex> BuildTypeIndex(bool (*matches)(Component&)) const;

    friend class GameObject;
    friend class Component;
    friend class Scene;
    friend class SceneManager;

    void HierarchyChanged() { ++hierarchyVersion; }
    void Register(Component& component);
    void Awaken(Component& component);
    void AwakenPending();
    void CallEnable(Component& component);
    void CallDisable(Component& component);
    void QueueStart(Component& component);
    static bool ByExecutionOrder(const Component* a, const Component* b);
    void OnActiveChanged(GameObject& object, bool nowActive);
    void DestroyNow(GameObject& object);
    void DestroyComponentNow(Component& component);
    void MergePending();
    void RunStarts();
    void RunUpdates(bool late);
    void RefreshHookLists();
    void FreeDestroyed();
    GameObject& Stillborn(Scene& scene, std::string name);
    void CheckLists(const char* phase);
    [[noreturn]] static void Fail(const char* phase, const std::string& what, const GameObject* object);
    template <class F>
    void Guard(Component& c, const char* hook, F&& f);

    EngineConfig config;
    FrameClock clock;
    Random random;
    InputState input;
    RoutineRunner routines{clock};
    std::unique_ptr<tween::TweenManager> tweens;
    std::unique_ptr<render::RenderBackend> backend;
    std::unique_ptr<render::FrameRenderer> renderer;
    std::unique_ptr<ui::EventSystem> uiEvents;
    std::unique_ptr<audio::AudioDevice> audioDevice;
    std::unique_ptr<SceneManager> scenes;

    // The lists below hold raw pointers to components. What keeps them sound:
    //   Every component listed in `ordered`, `startQueue`, `startBatch` or `pendingAwake`
    //   belongs to a live object (one a scene holds) or to an object in `graveyard`, freed at
    //   the end of this frame; it sits in its object's component list; and one that is not
    //   destroyed has an object that is not destroyed. Every registered component is in
    //   `ordered` exactly once.
    // How: a destroyed component stays in its object's list and in `ordered` (marked
    // destroyed) until FreeDestroyed takes it out of both; a destroyed object waits in
    // `graveyard`; nothing is attached to what is being destroyed (Refusal). Checked builds
    // (debug, or CORVANTINE_CHECKS) test this after every phase of the frame.
    std::vector<Component*> ordered;       // frame hooks, by (order, creation); new ones at the end
    std::vector<Component*> startQueue;    // awake, enabled, not yet started
    std::vector<Component*> startBatch;    // the queue being started (kept for its capacity)
    std::vector<Component*> pendingAwake;  // created inside a build batch
    // `ordered` without the components whose Update (LateUpdate) is the base's empty one:
    // rebuilt from it when it changes.
    std::vector<Component*> updaters, lateUpdaters;
    bool hookListsStale = true;
    std::vector<std::unique_ptr<GameObject>> graveyard;
    // By TypeIndexSlot, built on a type's first lookup (held apart: a visit of one type's list
    // may ask for another's first).
    mutable std::vector<std::unique_ptr<TypeIndex>> typeIndices;
    std::vector<const GameObject*> checkScratch;  // checked builds: the objects that may be listed
    std::vector<render::PlatformEvent> eventBuffer;
    uint64_t nextSequence = 0;
    uint64_t hierarchyVersion = 0;
    size_t sortedCount = 0;  // `ordered` is sorted up to here; later ones arrived since
    int buildDepth = 0;
    bool quitRequested = false;
    bool shutDown = false;
    bool sweepNeeded = false;  // something was destroyed this frame
    Color clearColor{0.08f, 0.07f, 0.12f, 1};
    double lastRealTime = -1;
};

}  // namespace engine
