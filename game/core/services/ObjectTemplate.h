#pragma once
// A template scene object for the pool: its name and the builder that makes one fresh copy.
#include <functional>
#include <string>

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

namespace Tessarin::Corvantine::Core {

struct ObjectTemplate {
    // Copies carry this name and are asked for by it.
    std::string Name;
    // Builds one copy in the given scene and returns its root object.
    std::function<engine::GameObject&(engine::Scene&)> Build;
};

}  // namespace Tessarin::Corvantine::Core
