/*
 * Keeps the object tree and its activity flags in step while components and children come and go.
 * A reparent unlinks the object from its old list, hands it to the new parent's scene if that
 * differs, links it in and only then refreshes its activity. Structural edits also raise the
 * engine's hierarchy version, on which cached walks of the tree depend.
 */
#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

#include <algorithm>

namespace engine {

GameObject::GameObject(Engine& engine, Scene& scene, std::string name)
    : eng(engine), owningScene(&scene), objectName(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::Attach(std::unique_ptr<Component> component) {
    component->owner = this;
    Component& ref = *component;
    components.push_back(std::move(component));
    eng.HierarchyChanged();
    if (const char* why = Engine::Refusal(*owningScene, this)) {
        // Born destroyed: the caller's reference stays valid this frame; nothing runs it.
        Log::Error("AddComponent: " + ShortTypeName(typeid(ref)) + " is not added to '" + objectName + "': " + why);
        ref.destroyed = true;
        ref.MarkDead();
        // Registration is skipped, so this object's own list is what holds the component until the
        // end-of-frame sweep.
        eng.sweepNeeded = true;
        return;
    }
    // Comes last because, outside a build batch, the component awakens at once and needs its owner
    // and its list entry by then.
    eng.Register(ref);
}

void GameObject::SetActive(bool active) {
    if (selfActive == active || destroyed) return;
    selfActive = active;
    // A root counts as having an active parent. Under an inactive parent only selfActive changes
    // here, and no hook runs until that parent becomes active.
    RefreshActive(parent ? parent->hierarchyActive : true);
}

// The whole subtree reads its new state before any of its hooks runs (an OnEnable may look at
// a child), then the hooks run parent first.
void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && selfActive;
    if (now == hierarchyActive) return;
    MarkHierarchy(now);
    NotifyHierarchy(now);
}

void GameObject::MarkHierarchy(bool active) {
    hierarchyActive = active;
    // A child switched off itself is skipped with its subtree: its hierarchyActive is already
    // false and stays so whichever way the parent goes.
    for (auto* child : childList)
        if (child->selfActive) child->MarkHierarchy(active);
}

void GameObject::NotifyHierarchy(bool active) {
    // A hook that ran meanwhile may have changed or destroyed this object; that change has
    // already been announced.
    if (destroyed || hierarchyActive != active) return;
    eng.OnActiveChanged(*this, active);
    if (childList.empty()) return;
    const auto children = childList;  // hooks may reparent or destroy children
    // A child that was moved away has had its activity refreshed by its own SetParent, so it is
    // left out here.
    for (auto* child : children)
        if (child->parent == this && child->selfActive) child->NotifyHierarchy(active);
}

// The walk starts at other itself, so an object counts as its own ancestor; null gives false.
bool GameObject::IsAncestorOf(const GameObject* other) const {
    for (const GameObject* o = other; o; o = o->parent)
        if (o == this) return true;
    return false;
}

// Leaves the object in no parent's list and no root list, so the caller must link it again.
void GameObject::DetachFromParent() {
    eng.HierarchyChanged();
    if (parent) {
        std::erase(parent->childList, this);
        parent = nullptr;
    } else {
        owningScene->RemoveRoot(this);
    }
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == parent || destroyed) return;
    // Refuses cycles: with A above B above C, making C the parent of A walks C, B, A and finds A.
    if (newParent && (newParent->destroyed || IsAncestorOf(newParent))) {
        Log::Error("SetParent: '" + newParent->name() + "' cannot become the parent of '" + objectName +
                   (newParent->destroyed ? "': it is destroyed" : "': it is this object or one of its children"));
        return;
    }
    DetachFromParent();
    if (newParent) {
        // Must follow the detach, which still needs the old scene to remove a root from.
        if (&newParent->scene() != owningScene) newParent->scene().Adopt(owningScene->Take(this));
        parent = newParent;
        newParent->childList.push_back(this);
        eng.HierarchyChanged();
    } else {
        owningScene->AddRoot(this);
    }
    // Runs after linking, so hooks see the object in its new place.
    RefreshActive(parent ? parent->hierarchyActive : true);
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
    if (!worldPositionStays) {
        SetParent(newParent);
        return;
    }
    // Read before the move, since world values depend on the old parent.
    const Vec3 position = xform.Position();
    const float rotation = xform.Rotation();
    const Vec2 scale = xform.LossyScale();
    SetParent(newParent);
    if (parent != newParent) return;  // refused, nothing moved
    xform.SetPosition(position);
    const Transform* p = xform.Parent();
    const float parentRotation = p ? p->Rotation() : 0;
    const Vec2 parentScale = p ? p->LossyScale() : Vec2{1, 1};
    // A world rotation of 90 under a parent at 30 becomes a local 60.
    xform.SetLocalRotation(rotation - parentRotation);
    // A world scale of 2 under a parent scale of 4 becomes 0.5; under a parent scale of 0 the 2 is
    // kept, which avoids dividing by zero. The local z scale is left as it was.
    const auto divide = [](float a, float b) { return b != 0 ? a / b : a; };
    xform.SetLocalScale({divide(scale.x, parentScale.x), divide(scale.y, parentScale.y), xform.LocalScale().z});
}

GameObject* GameObject::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto* child : childList) {
        if (child->destroyed || child->objectName != head) continue;
        if (slash == std::string_view::npos) return child;
        // A failed branch does not end the search: for "a/b" with two children named "a", the
        // second is tried when the first has no "b".
        if (auto* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

int GameObject::SiblingIndex() const {
    const auto& list = parent ? parent->childList : owningScene->roots;
    const auto it = std::find(list.begin(), list.end(), this);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void GameObject::SetAsLastSibling() {
    auto& list = parent ? parent->childList : owningScene->roots;
    std::erase(list, this);
    list.push_back(this);
    // Sibling order is part of the hierarchy, so the version rises even if the object was already
    // last.
    eng.HierarchyChanged();
}

}  // namespace engine
