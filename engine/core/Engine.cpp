#include "engine/core/Engine.h"

#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/input/PlayerInput.h"
#include "engine/render/FrameRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

namespace engine {

namespace {
Engine*& CurrentEngine() {
    static Engine* current = nullptr;
    return current;
}
double RealSeconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Engine* Engine::Current() { return CurrentEngine(); }

// `config` is declared before `random` in the class, so the seed comes from the filled member and
// not from the moved-from argument.
Engine::Engine(EngineConfig cfg) : config(std::move(cfg)), random(config.seed) {
    if (!config.dataDir.empty()) Application::SetPersistentDataPath(config.dataDir);
    Prefs::Reload();
    tweens = std::make_unique<tween::TweenManager>();
    backend = render::CreateBackend(config.backend, config.width, config.height, config.title);
    renderer = std::make_unique<render::FrameRenderer>(*this);
    audioDevice = audio::CreateAudioDevice(config.realAudio);
    uiEvents = std::make_unique<ui::EventSystem>(*this);
    scenes = std::make_unique<SceneManager>(*this);
    // Set last: while the modules above are being built, Current() still gives the previous engine
    // or null.
    CurrentEngine() = this;
}

Engine::~Engine() {
    Shutdown();
    routines.Collect();
    scenes.reset();
    // An engine that is no longer the current one leaves the newer engine's entry alone.
    if (CurrentEngine() == this) CurrentEngine() = nullptr;
}

void Engine::ReportException(const std::string& origin) {
    try {
        // Rethrows the exception being handled to learn its type. Call this only from inside a
        // catch block; elsewhere a bare throw ends the program through std::terminate.
        throw;
    } catch (const std::exception& e) {
        Log::Error(origin + " threw: " + e.what());
    } catch (...) {
        Log::Error(origin + " threw an unknown exception");
    }
}

template <class F>
void Engine::Guard(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (...) {
        ReportException(std::string(hook) + " of " + c.Describe());
    }
}

// Objects ---------------------------------------------------------------------------------

GameObject& Engine::CreateObject(std::string name, GameObject* parent) {
    // A parent's scene wins over the active one; with neither, the object goes to the persistent
    // scene.
    Scene* scene = parent ? &parent->scene() : scenes->ActiveScene();
    if (!scene) scene = &scenes->PersistentScene();
    return scene->CreateObject(std::move(name), parent);
}

const char* Engine::Refusal(const Scene& scene, const GameObject* parent) {
    if (parent && parent->destroyed) return "it is destroyed";
    if (scene.state == Scene::State::Unloading) return "its scene is being unloaded";
    return nullptr;
}

// A refused object: made (the caller holds a reference) but destroyed from the start, so it
// joins no scene, runs no hook and is freed with this frame's dead.
GameObject& Engine::Stillborn(Scene& scene, std::string name) {
    auto object = std::make_unique<GameObject>(*this, scene, std::move(name));
    GameObject& ref = *object;
    ref.destroyed = true;
    ref.hierarchyActive = false;
    ref.MarkDead();
    graveyard.push_back(std::move(object));
    sweepNeeded = true;
    return ref;
}

size_t Engine::NextTypeIndexSlot() {
    static std::atomic<size_t> next{0};
    return next++;
}

std::unique_ptr<Engine::TypeIndex> Engine::BuildTypeIndex(bool (*matches)(Component&)) const {
    auto index = std::make_unique<TypeIndex>();
    index->matches = matches;
    for (Component* c : ordered)
        if (matches(*c)) index->members.push_back(c);
    return index;
}

void Engine::Register(Component& c) {
    c.sequence = ++nextSequence;
    c.order = c.ExecutionOrder();
    ordered.push_back(&c);
    hookListsStale = true;
    for (const auto& index : typeIndices)
        if (index && index->matches(c)) index->members.push_back(&c);
    if (buildDepth > 0) pendingAwake.push_back(&c);
    else if (c.owner->activeInHierarchy()) Awaken(c);
}

void Engine::Awaken(Component& c) {
    if (c.awoken || c.destroyed) return;
    // Set before the hook, so Awake is not run again if it throws or leads back here.
    c.awoken = true;
    Guard(c, "Awake", [&] { c.Awake(); });
    if (c.destroyed) return;
    if (c.isEnabled && c.owner->activeInHierarchy()) CallEnable(c);
}

void Engine::EndBuild() {
    // Batches nest: only the outermost EndBuild, taking the depth from 1 to 0, awakens what was
    // collected.
    if (--buildDepth > 0) return;
    AwakenPending();
}

void Engine::AwakenPending() {
    // An Awake may open and close a batch of its own, which re-enters this function, finishes the
    // list and clears it; this loop then sees size 0 and ends. Entries met a second time are
    // stopped by `awoken`.
    for (size_t i = 0; i < pendingAwake.size(); ++i) {
        Component* c = pendingAwake[i];
        if (!c->destroyed && c->owner->activeInHierarchy()) Awaken(*c);
    }
    pendingAwake.clear();
}

void Engine::CallEnable(Component& c) {
    if (c.enabledCalled || c.destroyed) return;
    // Pairs with CallDisable: the flag lets each OnEnable be followed by at most one OnDisable. If
    // the hook throws, the flag stays set and Start is still queued.
    c.enabledCalled = true;
    Guard(c, "OnEnable", [&] { c.OnEnable(); });
    QueueStart(c);
}

// Start is queued when a component first becomes active and enabled after its Awake; one that
// is disabled or inactive by then is queued again by its next OnEnable.
void Engine::QueueStart(Component& c) {
    if (c.started || c.startQueued || c.destroyed || !c.awoken) return;
    c.startQueued = true;
    startQueue.push_back(&c);
}

void Engine::CallDisable(Component& c) {
    if (!c.enabledCalled) return;
    c.enabledCalled = false;
    Guard(c, "OnDisable", [&] { c.OnDisable(); });
}

void Engine::OnActiveChanged(GameObject& object, bool nowActive) {
    // Indexing survives a hook that adds components to this object, and `c` stays valid because
    // the list holds pointers to the components.
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component& c = *object.components[i];
        if (c.destroyed) continue;
        if (nowActive) {
            if (!c.awoken) {
                // A component may enter the awake list twice, from Register and from here; Awaken
                // ignores the second visit.
                if (buildDepth == 0) Awaken(c);
                else pendingAwake.push_back(&c);
            } else if (c.isEnabled) {
                CallEnable(c);
            }
        } else {
            // Deactivating an object stops its components' routines; disabling a single component
            // through SetEnabled does not.
            routines.StopOwnedBy(&c);
            CallDisable(c);
        }
    }
}

void Engine::Destroy(GameObject& object) {
    if (object.destroyed) return;
    DestroyNow(object);
}

void Engine::DestroyNow(GameObject& object) {
    object.destroyed = true;
    sweepNeeded = true;
    HierarchyChanged();
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component& c = *object.components[i];
        if (c.destroyed) continue;
        routines.StopOwnedBy(&c);
        CallDisable(c);
        c.destroyed = true;
        if (c.awoken) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
        c.MarkDead();
    }
    const auto children = object.childList;
    for (auto* child : children) Destroy(*child);
    object.hierarchyActive = false;
    object.MarkDead();
    Scene& scene = *object.owningScene;
    object.DetachFromParent();
    if (auto owned = scene.Take(&object)) graveyard.push_back(std::move(owned));
}

void Engine::Destroy(Component& c) {
    if (c.destroyed) return;
    DestroyComponentNow(c);
}

// The component stays in its object's list (marked destroyed) until the end of the frame, so
// a walk over that list by index, as the activation hooks make, never skips a sibling.
void Engine::DestroyComponentNow(Component& c) {
    sweepNeeded = true;
    HierarchyChanged();
    routines.StopOwnedBy(&c);
    CallDisable(c);
    c.destroyed = true;
    if (c.awoken) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
    c.MarkDead();
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    // A child cannot be kept without its parents, so the whole tree moves and the root is the one
    // checked.
    GameObject* root = &object;
    while (root->parent) root = root->parent;
    if (const char* why = Refusal(root->scene(), root)) {
        Log::Error("DontDestroyOnLoad: '" + object.name() + "' is not kept: " + why);
        return;
    }
    Scene& persistent = scenes->PersistentScene();
    if (&root->scene() == &persistent) return;
    Scene& from = root->scene();
    from.RemoveRoot(root);
    // Take gives up the old scene's ownership and Adopt receives it; the lists of roots are
    // updated separately on both sides.
    persistent.Adopt(from.Take(root));
    persistent.AddRoot(root);
}

// Frame -----------------------------------------------------------------------------------

// Sequences are unique, so this order is total and a plain sort is stable (and needs no buffer).
bool Engine::ByExecutionOrder(const Component* a, const Component* b) {
    // Order -10 with sequence 9 comes before order 0 with sequence 3; at equal order, 3 comes
    // before 9.
    return a->order != b->order ? a->order < b->order : a->sequence < b->sequence;
}

void Engine::MergePending() {
    if (sortedCount == ordered.size()) return;
    std::sort(ordered.begin(), ordered.end(), ByExecutionOrder);
    sortedCount = ordered.size();
    hookListsStale = true;
    for (const auto& index : typeIndices)
        if (index) std::sort(index->members.begin(), index->members.end(), ByExecutionOrder);
}

void Engine::RunStarts() {
    if (startQueue.empty()) return;
    // Starts queued by these Starts wait for the next frame.
    startBatch.swap(startQueue);
    std::sort(startBatch.begin(), startBatch.end(), ByExecutionOrder);
    for (size_t i = 0; i < startBatch.size(); ++i) {
        Component* c = startBatch[i];
        // Cleared only when its turn comes: a component disabled and enabled again earlier in this
        // batch gets no second entry, yet one skipped below can be queued again by its next
        // OnEnable.
        c->startQueued = false;
        if (c->destroyed || c->started || !c->isActiveAndEnabled()) continue;
        c->started = true;
        Guard(*c, "Start", [&] { c->Start(); });
    }
    startBatch.clear();
}

void Engine::RefreshHookLists() {
    updaters.clear();
    lateUpdaters.clear();
    for (Component* c : ordered) {
        if (!c->noUpdate) updaters.push_back(c);
        if (!c->noLateUpdate) lateUpdaters.push_back(c);
    }
    hookListsStale = false;
}

// Components made during the pass wait for the next one, as they would at the end of `ordered`.
void Engine::RunUpdates(bool late) {
    if (hookListsStale) RefreshHookLists();
    const std::vector<Component*>& list = late ? lateUpdaters : updaters;
    const size_t count = list.size();
    for (size_t i = 0; i < count && i < list.size(); ++i) {
        Component* c = list[i];
        if (c->destroyed || !c->started || !c->isEnabled || !c->owner->hierarchyActive) continue;
        if (late) Guard(*c, "LateUpdate", [&] { c->LateUpdate(); });
        else Guard(*c, "Update", [&] { c->Update(); });
    }
}

void Engine::FreeDestroyed() {
    if (sweepNeeded) {
        sweepNeeded = false;
        hookListsStale = true;
        HierarchyChanged();
        const auto dead = [](const Component* c) { return c->destroyed; };
        std::erase_if(startQueue, dead);
        std::erase_if(pendingAwake, dead);
        for (const auto& index : typeIndices)
            if (index) std::erase_if(index->members, dead);
        // A component destroyed on its own leaves its live object here; the rest go with
        // their objects below. Nothing reads `c` once it is freed.
        const bool wasSorted = sortedCount == ordered.size();
        std::vector<std::unique_ptr<Component>> components;  // destroyed alone, on live objects
        std::erase_if(ordered, [&components](Component* c) {
            if (!c->destroyed) return false;
            if (GameObject& o = *c->owner; !o.destroyed) {
                const auto it = std::find_if(o.components.begin(), o.components.end(),
                                             [c](const auto& owned) { return owned.get() == c; });
                components.push_back(std::move(*it));
                o.components.erase(it);
            }
            return true;
        });
        sortedCount = wasSorted ? ordered.size() : 0;
        // Freed only now, out of every list: a destructor may still create or destroy things,
        // which then wait for the next frame's sweep.
        auto objects = std::move(graveyard);
        graveyard.clear();
        components.clear();
        objects.clear();
    }
    scenes->FreeUnloaded();
    CheckLists("free");
}

// The invariant written beside the lists in Engine.h. Reuses its scratch list, so a quiet
// frame stays free of allocations in checked builds too.
void Engine::CheckLists(const char* phase) {
    if constexpr (!CheckedBuild) {
        (void)phase;
        return;
    }
    auto& known = checkScratch;
    known.clear();
    scenes->ForEachScene([&](const Scene& scene) {
        for (const auto& o : scene.objects) {
            if (o->owningScene != &scene)
                Fail(phase, "an object of '" + scene.name() + "' names another scene", o.get());
            known.push_back(o.get());
        }
    });
    for (const auto& o : graveyard) {
        if (!o->destroyed) Fail(phase, "a live object waits in the graveyard", o.get());
        known.push_back(o.get());
    }
    std::sort(known.begin(), known.end());
    const auto check = [&](const std::vector<Component*>& list, const char* name) {
        for (const Component* c : list) {
            const GameObject* o = c->owner;
            if (!std::binary_search(known.begin(), known.end(), o))
                Fail(phase, std::string("a component in ") + name + " belongs to a freed object", nullptr);
            const bool owned = std::any_of(o->components.begin(), o->components.end(),
                                           [c](const auto& owned) { return owned.get() == c; });
            if (!owned) Fail(phase, std::string("a component in ") + name + " is not in its object's list", o);
            if (!c->destroyed && o->destroyed)
                Fail(phase, std::string("a live component in ") + name + " is on a destroyed object", o);
        }
    };
    check(ordered, "the frame list");
    check(startQueue, "the start queue");
    check(pendingAwake, "the awake list");
    size_t registered = 0;
    for (const GameObject* o : known)
        for (const auto& c : o->components)
            if (!c->destroyed) ++registered;
    size_t listedLive = 0;
    for (const Component* c : ordered)
        if (!c->destroyed) ++listedLive;
    if (registered != listedLive) Fail(phase, "a live component is missing from the frame list", nullptr);
    // The hook lists are `ordered` in its order, less only components without the hook.
    const auto checkHooks = [&](const std::vector<Component*>& list, bool late) {
        size_t at = 0;
        for (Component* c : ordered) {
            if (at < list.size() && list[at] == c) {
                ++at;
                continue;
            }
            if (!(late ? c->noLateUpdate : c->noUpdate))
                Fail(phase, "a component with a frame hook is missing from its hook list", c->owner);
        }
        if (at != list.size()) Fail(phase, "a hook list holds a component no longer listed", nullptr);
    };
    if (!hookListsStale) {
        checkHooks(updaters, false);
        checkHooks(lateUpdaters, true);
    }
    // Each type index holds exactly the frame list's components of its type, in its order.
    for (const auto& index : typeIndices) {
        if (!index) continue;
        size_t at = 0;
        for (Component* c : ordered) {
            if (!index->matches(*c)) continue;
            if (at == index->members.size() || index->members[at] != c)
                Fail(phase, "a type index is out of step with the frame list", c->owner);
            ++at;
        }
        if (at != index->members.size()) Fail(phase, "a type index holds a component no longer listed", nullptr);
    }
}

void Engine::Fail(const char* phase, const std::string& what, const GameObject* object) {
    Log::Error(std::string("engine lists broken after ") + phase + ": " + what +
               (object ? " ('" + object->name() + "')" : std::string()));
    // Aborting at once leaves the process stopped in the phase that broke the lists, before a
    // later one can follow a bad pointer.
    std::abort();
}

void Engine::Step(float delta) {
    if (shutDown) return;
    float dt = delta > 0 ? delta : config.fixedDelta;
    if (dt <= 0) {
        const double now = RealSeconds();
        dt = lastRealTime < 0 ? 1.0f / 60 : static_cast<float>(std::min(now - lastRealTime, 0.1));
        lastRealTime = now;
    }
    clock.Advance(dt);

    backend->PollEvents(input.Queue());
    if (!input.Queue().empty()) {
        auto& events = eventBuffer;
        events.swap(input.Queue());
        for (const auto& e : events) {
            if (e.type == render::PlatformEvent::Type::Quit) {
                quitRequested = true;
                continue;
            }
            input.Apply(e);
            if (!uiEvents->Handle(e)) continue;
            // A copy: callbacks may create or destroy players; one disabled meanwhile hears nothing.
            for (auto* player : FindObjectsOfType<PlayerInput>())
                if (player->isActiveAndEnabled()) player->Dispatch(input, static_cast<int>(e.type));
        }
        events.clear();
    }

    CheckLists("input");
    MergePending();
    RunStarts();
    CheckLists("Start");
    MergePending();
    RunUpdates(false);
    CheckLists("Update");
    routines.Tick(false);
    CheckLists("routines");
    tweens->Update(clock.deltaTime, clock.unscaledDeltaTime);
    CheckLists("tweens");
    if (scenes->ProcessPending()) {
        CheckLists("scene loads");
        MergePending();
        routines.Tick(false);
        CheckLists("routines after loads");
    }
    RunUpdates(true);
    CheckLists("LateUpdate");
    routines.Tick(true);
    CheckLists("end-of-frame routines");
    audioDevice->Update(clock.unscaledDeltaTime);
    if (backend->Kind() != render::BackendKind::None && config.drawEveryFrame) Draw();
    FreeDestroyed();
    routines.Collect();
}

void Engine::StepFrames(int frames, float delta) {
    for (int i = 0; i < frames && !quitRequested; ++i) Step(delta);
}

bool Engine::StepUntil(const std::function<bool()>& predicate, int maxFrames, float delta) {
    // The predicate is tested before each step and once after the last, so a budget of 0 still
    // tests it once. Unlike StepFrames, a quit request does not end this loop.
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Step(delta);
    }
    return predicate();
}

void Engine::Run(int frames) {
    const bool paced = backend->Kind() == render::BackendKind::Window;
    for (int i = 0; (frames <= 0 || i < frames) && !quitRequested; ++i) {
        // Taken afresh for each frame: 5 ms of work sleeps about 11.6 ms, while a 20 ms frame does
        // not sleep and its delay is not made up later.
        const auto begin = std::chrono::steady_clock::now();
        Step();
        // A window is paced to about 60 frames a second; headless runs go flat out.
        if (paced) std::this_thread::sleep_until(begin + std::chrono::microseconds(16'600));
    }
}

void Engine::Shutdown() {
    if (shutDown) return;
    MergePending();
    // A copy, because quit hooks may create components. The pointers hold through the loop, as
    // destroyed components are freed only by the sweep further down.
    const auto all = ordered;
    for (Component* c : all)
        if (!c->destroyed && c->awoken) Guard(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    scenes->DestroyAll();
    tweens->KillAll(false);
    FreeDestroyed();
    shutDown = true;
}

void Engine::Draw() { renderer->Render(*backend, clearColor); }

bool Engine::SaveScreenshot(const std::filesystem::path& file) {
    // Drawn here because Step may not have drawn: `drawEveryFrame` can be off.
    Draw();
    return backend->SaveScreenshot(file);
}

}  // namespace engine
