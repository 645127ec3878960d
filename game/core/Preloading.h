#pragma once
#include <string>

namespace engine {
class Engine;
}

namespace Tessarin::Corvantine {

// The start-up hook: runs once before the first scene and makes sure the game begins in "Main".
class Preloading {
public:
    static constexpr const char* MainScene = "Main";
    static std::string FirstScene;

    // `firstScene` is the scene the application was started with.
    static void BeforeSceneLoad(engine::Engine& engine, const std::string& firstScene);
};

}  // namespace Tessarin::Corvantine
