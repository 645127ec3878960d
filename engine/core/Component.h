#pragma once
// Read first: the hook order, in one place.
//  Awake        once, when the object is created (after its scene's builder has wired it) or
//               first activated; before any Start. An object may destroy itself here: it then
//               gets no Start but still gets OnDestroy.
//  OnEnable     each time the component becomes active and enabled (after Awake).
//  Start        once, at the start of the first frame in which it is active, before Update.
//  Update       every frame while active and enabled, in ExecutionOrder (lower first), then
//               in creation order. Input for the frame is read before.
//  LateUpdate   after every Update, routines and tweens of the frame.
//  OnDisable    when the object is deactivated or the component disabled or destroyed.
//  OnDestroy    on Destroy, on unload or replacement of its scene, and at quit (after every
//               OnApplicationQuit). Memory is freed at the end of the frame.
// An exception escaping a hook is logged with its origin and the frame goes on.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

#include <concepts>
#include <string>

namespace engine {

class Engine;
class GameObject;
class Transform;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject& gameObject() const { return *owner; }
    Transform& transform() const;
    Engine& engine() const;
    const std::string& name() const;

    // A destroyed component reads disabled (it stays in its object's list until the frame ends).
    bool enabled() const { return isEnabled && !destroyed; }
    void SetEnabled(bool value);
    // Active and enabled, with its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    virtual int ExecutionOrder() const { return 0; }

    // Whether T has frame hooks of its own: the frame loop leaves out components whose hook is
    // the base's empty one. An override counts wherever it is declared and however it is
    // reachable; a name that cannot be told apart (an overload, an ambiguity) counts as one.
    template <class T>
    static constexpr bool OwnUpdate() {
        return !requires {
            { &T::Update } -> std::same_as<void (Component::*)()>;
        };
    }
    template <class T>
    static constexpr bool OwnLateUpdate() {
        return !requires {
            { &T::LateUpdate } -> std::same_as<void (Component::*)()>;
        };
    }

    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // For error lines: "GameInstance on 'GameInstance'".
    std::string Describe() const override;

protected:
    Component() = default;

    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationQuit() {}

private:
    friend class GameObject;
    friend class Engine;
    GameObject* owner = nullptr;
    bool isEnabled = true;
    bool awoken = false;
    bool started = false;
    bool enabledCalled = false;  // OnEnable ran and OnDisable has not yet
    bool startQueued = false;    // waiting in the engine's start queue
    bool destroyed = false;
    bool noUpdate = false;      // its Update is the base one (set when it is added)
    bool noLateUpdate = false;  // its LateUpdate is the base one
    uint64_t sequence = 0;
    int order = 0;
};

std::string DescribeComponent(const Component* component, const LifeToken& life);
// Readable C++ type name, without namespaces.
std::string ShortTypeName(const std::type_info& type);

}  // namespace engine
