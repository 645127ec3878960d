#pragma once
namespace engine {
class Scene;
}

namespace Tessarin::Corvantine::Scenes {

// "FriendList": friends and rivals with their details, opened on top of the current scene.
void BuildFriendList(engine::Scene& scene);

}  // namespace Tessarin::Corvantine::Scenes
