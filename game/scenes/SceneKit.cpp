#include "game/scenes/SceneKit.h"

#include "engine/core/Scene.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;

render::Camera& AddCamera(Scene& scene, float orthographicSize, Color background) {
    GameObject& go = scene.CreateObject("Main Camera");
    go.transform().SetLocalPosition({0, 0, -10});
    auto& cam = go.AddComponent<render::Camera>();
    cam.orthographicSize = orthographicSize;
    cam.backgroundColor = background;
    return cam;
}

}  // namespace Tessarin::Corvantine::Scenes
