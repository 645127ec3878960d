/*
 * Creates, finds and re-homes the objects of one scene. `objects` holds ownership, while `roots`
 * and the parents' child lists hold plain pointers, which stay good when a unique_ptr moves
 * between scenes. A move is Take on the old owner followed by Adopt on the new one; neither
 * touches `roots`, which AddRoot and RemoveRoot keep.
 */
#include "engine/core/Scene.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine {

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    // A child belongs to its parent's scene (say a kept-alive root): were it owned here, this
    // scene's unload would free it under a parent that lives on.
    if (parent && &parent->scene() != this) return parent->scene().CreateObject(std::move(name), parent);
    if (const char* why = Engine::Refusal(*this, parent)) {
        Log::Error("CreateObject: '" + name + "' is not created in '" + (parent ? parent->name() : sceneName) +
                   "': " + why);
        // The caller is promised a reference, so a refusal still hands back an object; it enters
        // neither `objects` nor `roots` here.
        return eng.Stillborn(*this, std::move(name));
    }
    auto object = std::make_unique<GameObject>(eng, *this, std::move(name));
    GameObject& ref = *object;
    objects.push_back(std::move(object));
    eng.HierarchyChanged();
    if (parent) {
        ref.parent = parent;
        parent->childList.push_back(&ref);
        // Taken from the parent, so a child made under an inactive parent starts out inactive in
        // the hierarchy too.
        ref.hierarchyActive = parent->hierarchyActive;
    } else {
        roots.push_back(&ref);
    }
    return ref;
}

GameObject* Scene::FindRoot(std::string_view name) const {
    for (auto* r : roots)
        if (!r->destroyed && r->name() == name) return r;
    return nullptr;
}

GameObject* Scene::Find(std::string_view name) const {
    for (const auto& o : objects)
        if (!o->destroyed && o->name() == name) return o.get();
    return nullptr;
}

void Scene::AddRoot(GameObject* object) {
    roots.push_back(object);
    eng.HierarchyChanged();
}

void Scene::RemoveRoot(GameObject* object) {
    std::erase(roots, object);
    eng.HierarchyChanged();
}

std::unique_ptr<GameObject> Scene::Take(GameObject* object) {
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        if (it->get() != object) continue;
        auto owned = std::move(*it);
        objects.erase(it);
        return owned;
    }
    return nullptr;
}

void Scene::Adopt(std::unique_ptr<GameObject> object) {
    if (!object) return;
    object->owningScene = this;
    // The whole subtree follows, whichever scene each child is in. Descendants are appended before
    // their parent, so Find meets them first when names are equal.
    for (auto* child : object->childList) Adopt(child->owningScene->Take(child));
    objects.push_back(std::move(object));
}

}  // namespace engine
