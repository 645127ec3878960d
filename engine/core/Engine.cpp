#include "engine/core/Engine.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/audio/AudioDevice.h"
#include "engine/input/PlayerInput.h"
#include "engine/render/FrameRenderer.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/EventSystem.h"

#include <algorithm>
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

Engine::Engine(EngineConfig cfg) : config(std::move(cfg)), random(config.seed) {
    if (!config.dataDir.empty()) Application::SetPersistentDataPath(config.dataDir);
    Prefs::Reload();
    tweens = std::make_unique<tween::TweenManager>();
    backend = render::CreateBackend(config.backend, config.width, config.height, config.title);
    renderer = std::make_unique<render::FrameRenderer>(*this);
    audioDevice = audio::CreateAudioDevice(config.realAudio);
    uiEvents = std::make_unique<ui::EventSystem>(*this);
    scenes = std::make_unique<SceneManager>(*this);
    CurrentEngine() = this;
}

Engine::~Engine() {
    Shutdown();
    routines.Collect();
    scenes.reset();
    if (CurrentEngine() == this) CurrentEngine() = nullptr;
}

void Engine::ReportException(const std::string& origin) {
    try {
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
    Scene* scene = parent ? &parent->scene() : scenes->ActiveScene();
    if (!scene) scene = &scenes->PersistentScene();
    return scene->CreateObject(std::move(name), parent);
}

void Engine::Register(Component& c) {
    c.sequence = ++nextSequence;
    c.order = c.ExecutionOrder();
    pendingComponents.push_back(&c);
    if (buildDepth > 0) pendingAwake.push_back(&c);
    else if (c.owner->activeInHierarchy()) Awaken(c);
}

void Engine::Awaken(Component& c) {
    if (c.awoken || c.destroyed) return;
    c.awoken = true;
    Guard(c, "Awake", [&] { c.Awake(); });
    if (c.destroyed) return;
    if (c.isEnabled && c.owner->activeInHierarchy()) CallEnable(c);
}

void Engine::EndBuild() {
    if (--buildDepth > 0) return;
    AwakenPending();
}

void Engine::AwakenPending() {
    for (size_t i = 0; i < pendingAwake.size(); ++i) {
        Component* c = pendingAwake[i];
        if (!c->destroyed && c->owner->activeInHierarchy()) Awaken(*c);
    }
    pendingAwake.clear();
}

void Engine::CallEnable(Component& c) {
    if (c.enabledCalled || c.destroyed) return;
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
    for (size_t i = 0; i < object.components.size(); ++i) {
        Component& c = *object.components[i];
        if (c.destroyed) continue;
        if (nowActive) {
            if (!c.awoken) {
                if (buildDepth == 0) Awaken(c);
                else pendingAwake.push_back(&c);
            } else if (c.isEnabled) {
                CallEnable(c);
            }
        } else {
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

void Engine::DestroyComponentNow(Component& c) {
    routines.StopOwnedBy(&c);
    CallDisable(c);
    c.destroyed = true;
    if (c.awoken) Guard(c, "OnDestroy", [&] { c.OnDestroy(); });
    c.MarkDead();
    auto& list = c.owner->components;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() != &c) continue;
        componentGraveyard.push_back(std::move(*it));
        list.erase(it);
        break;
    }
}

void Engine::DontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    while (root->parent) root = root->parent;
    Scene& persistent = scenes->PersistentScene();
    if (&root->scene() == &persistent) return;
    Scene& from = root->scene();
    from.RemoveRoot(root);
    persistent.Adopt(from.Take(root));
    persistent.AddRoot(root);
}

// Frame -----------------------------------------------------------------------------------

// Sequences are unique, so this order is total and a plain sort is stable (and needs no buffer).
bool Engine::ByExecutionOrder(const Component* a, const Component* b) {
    return a->order != b->order ? a->order < b->order : a->sequence < b->sequence;
}

void Engine::MergePending() {
    if (pendingComponents.empty()) return;
    for (Component* c : pendingComponents) ordered.push_back(c);
    pendingComponents.clear();
    std::sort(ordered.begin(), ordered.end(), ByExecutionOrder);
}

void Engine::RunStarts() {
    if (startQueue.empty()) return;
    // Starts queued by these Starts wait for the next frame.
    startBatch.swap(startQueue);
    std::sort(startBatch.begin(), startBatch.end(), ByExecutionOrder);
    for (size_t i = 0; i < startBatch.size(); ++i) {
        Component* c = startBatch[i];
        c->startQueued = false;
        if (c->destroyed || c->started || !c->isActiveAndEnabled()) continue;
        c->started = true;
        Guard(*c, "Start", [&] { c->Start(); });
    }
    startBatch.clear();
}

void Engine::RunUpdates(bool late) {
    const size_t count = ordered.size();
    for (size_t i = 0; i < count; ++i) {
        Component* c = ordered[i];
        if (c->destroyed || !c->started || !c->isEnabled || !c->owner->hierarchyActive) continue;
        if (late) Guard(*c, "LateUpdate", [&] { c->LateUpdate(); });
        else Guard(*c, "Update", [&] { c->Update(); });
    }
}

void Engine::FreeDestroyed() {
    if (graveyard.empty() && componentGraveyard.empty()) {
        scenes->FreeUnloaded();
        return;
    }
    std::erase_if(ordered, [](const Component* c) { return c->destroyed; });
    std::erase_if(pendingComponents, [](const Component* c) { return c->destroyed; });
    std::erase_if(startQueue, [](const Component* c) { return c->destroyed; });
    graveyard.clear();
    componentGraveyard.clear();
    scenes->FreeUnloaded();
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
            if (e.type == render::PlatformEvent::Type::Quit) { quitRequested = true; continue; }
            input.Apply(e);
            uiEvents->Handle(e);
            // A copy: callbacks may create or destroy players; one disabled meanwhile hears nothing.
            for (auto* player : FindObjectsOfType<PlayerInput>())
                if (player->isActiveAndEnabled()) player->Dispatch(input, static_cast<int>(e.type));
        }
        events.clear();
    }

    MergePending();
    RunStarts();
    MergePending();
    RunUpdates(false);
    routines.Tick(false);
    tweens->Update(clock.deltaTime, clock.unscaledDeltaTime);
    if (scenes->ProcessPending()) {
        MergePending();
        routines.Tick(false);
    }
    RunUpdates(true);
    routines.Tick(true);
    audioDevice->Update(clock.unscaledDeltaTime);
    if (backend->Kind() != render::BackendKind::None) Draw();
    FreeDestroyed();
    routines.Collect();
}

void Engine::StepFrames(int frames, float delta) {
    for (int i = 0; i < frames && !quitRequested; ++i) Step(delta);
}

bool Engine::StepUntil(const std::function<bool()>& predicate, int maxFrames, float delta) {
    for (int i = 0; i < maxFrames; ++i) {
        if (predicate()) return true;
        Step(delta);
    }
    return predicate();
}

void Engine::Run(int frames) {
    const bool paced = backend->Kind() == render::BackendKind::Window;
    for (int i = 0; (frames <= 0 || i < frames) && !quitRequested; ++i) {
        const auto begin = std::chrono::steady_clock::now();
        Step();
        // A window is paced to about 60 frames a second; headless runs go flat out.
        if (paced) std::this_thread::sleep_until(begin + std::chrono::microseconds(16'600));
    }
}

void Engine::Shutdown() {
    if (shutDown) return;
    MergePending();
    const auto all = ordered;
    for (Component* c : all)
        if (!c->destroyed && c->awoken) Guard(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
    scenes->DestroyAll();
    tweens->KillAll(false);
    FreeDestroyed();
    shutDown = true;
}

void Engine::Draw() {
    renderer->Render(*backend, clearColor);
}

bool Engine::SaveScreenshot(const std::filesystem::path& file) {
    Draw();
    return backend->SaveScreenshot(file);
}

}  // namespace engine
