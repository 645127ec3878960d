#pragma once
// A loaded scene: owns its objects; roots keep their authored order.
#include "engine/core/GameObject.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene {
public:
    Scene(Engine& engine, std::string name, int handle) : eng(engine), sceneName(std::move(name)), id(handle) {}
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    const std::string& name() const { return sceneName; }
    int handle() const { return id; }
    Engine& engine() const { return eng; }
    const std::vector<GameObject*>& RootObjects() const { return roots; }
    // Built, not yet unloaded.
    bool IsLoaded() const { return state == State::Loaded; }

    // New root object (or child when parent is given).
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject* FindRoot(std::string_view name) const;
    // Any object of this scene by name (first in creation order).
    GameObject* Find(std::string_view name) const;

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneManager;
    void AddRoot(GameObject* object);
    void RemoveRoot(GameObject* object);
    std::unique_ptr<GameObject> Take(GameObject* object);
    void Adopt(std::unique_ptr<GameObject> object);

    enum class State : uint8_t { Building, Loaded, Unloading };

    Engine& eng;
    std::string sceneName;
    int id;
    State state = State::Building;  // Unloading from the first destruction hook of its unload on
    std::vector<std::unique_ptr<GameObject>> objects;
    std::vector<GameObject*> roots;
};

}  // namespace engine
