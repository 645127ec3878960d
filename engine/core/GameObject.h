/*
 * Declares the node of the scene tree and holds its typed component lookups inline. Adding a
 * component builds it, records which frame hooks its type overrides, and passes it to the private
 * attach step, which links and registers it. The lookups read the same component and child lists
 * that attaching and reparenting change, and skip components marked destroyed, because those stay
 * listed until the engine sweeps them.
 */
#pragma once
// A named object in a scene with a transform, children and components. Objects are owned by
// their scene; hold them through Ref<GameObject> when they may be destroyed.
#include "engine/core/Component.h"
#include "engine/core/ComponentCast.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace engine {

class Scene;

class GameObject : public Object {
public:
    GameObject(Engine& engine, Scene& scene, std::string name);
    ~GameObject() override;

    const std::string& name() const { return objectName; }
    std::string Describe() const override { return "'" + objectName + "'"; }
    void SetName(std::string n) { objectName = std::move(n); }
    Transform& transform() { return xform; }
    const Transform& transform() const { return xform; }
    Engine& engine() const { return eng; }
    Scene& scene() const { return *owningScene; }

    bool activeSelf() const { return selfActive; }
    // The effective state: true only when this object and all its parents are switched on.
    bool activeInHierarchy() const { return hierarchyActive; }
    void SetActive(bool active);
    int layer = 0;

    // The returned reference may be to a refused component, which is already marked destroyed.
    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *component;
        // The concrete type is known only here, and the flags must be set before Attach, which may
        // register and awaken the component.
        ref.noUpdate = !Component::OwnUpdate<T>();
        ref.noLateUpdate = !Component::OwnLateUpdate<T>();
        Attach(std::move(component));
        return ref;
    }
    // Returns the first match in the order of attachment, also on an inactive object.
    template <class T>
    T* GetComponent() const {
        for (const auto& c : components)
            if (!c->destroyed)
                if (auto* t = ComponentCast<T>(c.get())) return t;
        return nullptr;
    }
    // Searches depth first, this object before its children, and skips inactive objects by
    // default, unlike GetComponentsInChildren.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (auto* t = GetComponent<T>(); t && (includeInactive || hierarchyActive)) return t;
        for (const auto* child : childList)
            if (auto* t = child->GetComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    // Appends to out without clearing it, so results of several calls can be gathered in one list.
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = true) const {
        // Nothing below an inactive object is active, so the whole subtree can be left out.
        if (!includeInactive && !hierarchyActive) return;
        for (const auto& c : components)
            if (!c->destroyed)
                if (auto* t = ComponentCast<T>(c.get())) out.push_back(t);
        for (const auto* child : childList) child->GetComponentsInChildren(out, includeInactive);
    }
    // This object's component, else the nearest parent's.
    template <class T>
    T* GetComponentInParent(bool includeInactive = false) const {
        for (const GameObject* o = this; o; o = o->parent)
            if (auto* t = o->GetComponent<T>(); t && (includeInactive || o->hierarchyActive)) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& Components() const { return components; }

    GameObject* Parent() const { return parent; }
    // This is the live list, which reparenting and reordering change; copy it before a loop that
    // may do either.
    const std::vector<GameObject*>& Children() const { return childList; }
    // Keeps the local transform (as a freshly parented UI element would).
    void SetParent(GameObject* newParent);
    // With worldPositionStays, keeps the world position, rotation and scale instead.
    void SetParent(GameObject* newParent, bool worldPositionStays);
    // Child by name, or by a path "a/b/c" below this object.
    GameObject* Find(std::string_view path) const;
    int SiblingIndex() const;
    void SetAsLastSibling();

private:
    friend class Engine;
    friend class Scene;
    void Attach(std::unique_ptr<Component> component);
    void RefreshActive(bool parentActive);
    void MarkHierarchy(bool active);
    void NotifyHierarchy(bool active);
    bool IsAncestorOf(const GameObject* other) const;
    void DetachFromParent();

    Engine& eng;
    // A pointer, where the engine is a reference, because reparenting can move the object to
    // another scene.
    Scene* owningScene;
    std::string objectName;
    // Receives the object while it is still being constructed: the members declared below, parent
    // among them, are not initialised yet.
    Transform xform{*this};
    bool selfActive = true;
    // Kept equal to selfActive combined with the parent's hierarchyActive, so reading it needs no
    // walk up the tree.
    bool hierarchyActive = true;
    bool destroyed = false;
    // Null for a root, which is listed by its scene instead.
    GameObject* parent = nullptr;
    // Not owning; its order is the sibling order.
    std::vector<GameObject*> childList;
    // Owning, and moving the pointers when the vector grows leaves the components where they are,
    // so references to them stay valid.
    std::vector<std::unique_ptr<Component>> components;
};

}  // namespace engine
