#include "engine/core/GameObject.h"

#include "engine/core/Engine.h"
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
    eng.Register(ref);
}

void GameObject::SetActive(bool active) {
    if (selfActive == active || destroyed) return;
    selfActive = active;
    const bool parentActive = parent ? parent->hierarchyActive : true;
    RefreshActive(parentActive);
}

void GameObject::RefreshActive(bool parentActive) {
    const bool now = parentActive && selfActive;
    if (now == hierarchyActive) return;
    hierarchyActive = now;
    eng.OnActiveChanged(*this, now);
    for (size_t i = 0; i < childList.size(); ++i) childList[i]->RefreshActive(now);
}

void GameObject::DetachFromParent() {
    if (parent) {
        std::erase(parent->childList, this);
        parent = nullptr;
    } else {
        owningScene->RemoveRoot(this);
    }
}

void GameObject::SetParent(GameObject* newParent) {
    if (newParent == parent || newParent == this) return;
    DetachFromParent();
    if (newParent) {
        if (&newParent->scene() != owningScene) newParent->scene().Adopt(owningScene->Take(this));
        parent = newParent;
        newParent->childList.push_back(this);
    } else {
        owningScene->AddRoot(this);
    }
    RefreshActive(parent ? parent->hierarchyActive : true);
}

GameObject* GameObject::Find(std::string_view path) const {
    const auto slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (auto* child : childList) {
        if (child->destroyed || child->objectName != head) continue;
        if (slash == std::string_view::npos) return child;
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
}

}  // namespace engine
