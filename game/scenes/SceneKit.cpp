/*
 * Creates two building blocks of the scene builders: a camera set up by size and background, and a
 * stretched panel whose SafeArea component shifts whatever is placed inside it.
 */
#include "game/scenes/SceneKit.h"

#include "engine/core/Scene.h"
#include "game/core/utilities/SafeArea.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;

render::Camera& AddCamera(Scene& scene, float orthographicSize, Color background) {
    GameObject& go = scene.CreateObject("Main Camera");
    // Ten units back on z, so sprites laid out at z 0 or -1 stand in front of the camera.
    go.transform().SetLocalPosition({0, 0, -10});
    auto& cam = go.AddComponent<render::Camera>();
    cam.orthographicSize = orthographicSize;
    cam.backgroundColor = background;
    return cam;
}

GameObject& AddBannerRoom(GameObject& canvas, const std::string& name) {
    GameObject& room = canvas.scene().CreateObject(name, &canvas);
    AddRect(room).Stretch();
    room.AddComponent<Core::Utilities::SafeArea>();
    return room;
}

}  // namespace Tessarin::Corvantine::Scenes
