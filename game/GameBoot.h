#pragma once
#include <string>

namespace engine {
class Engine;
}

namespace Tessarin::Corvantine {

// Registers every scene and runs the start-up hook as if the application had been started in
// `firstScene`. The executable and the whole-game tests start the game through here.
void Boot(engine::Engine& engine, const std::string& firstScene = "Main");

}  // namespace Tessarin::Corvantine
