#pragma once
namespace engine {
class Scene;
}

namespace Tessarin::Corvantine::Scenes {

// "Main": the application context with its services, the loading bar and the fader's cover.
void BuildMain(engine::Scene& scene);

}  // namespace Tessarin::Corvantine::Scenes
