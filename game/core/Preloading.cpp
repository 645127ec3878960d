#include "game/core/Preloading.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenManager.h"

namespace Tessarin::Corvantine {

std::string Preloading::FirstScene;

void Preloading::BeforeSceneLoad(engine::Engine& engine, const std::string& firstScene) {
    engine.Tweens().SetDefaultEase(engine::tween::Ease::OutQuad);
    FirstScene = firstScene;
    engine::Log::Info("============== Before scene load " + FirstScene);
    // Nothing of the first scene has been built yet; "Main" is built in its place, and the
    // application context brings the first scene back once its services are ready.
    engine.Scenes().LoadNow(FirstScene != MainScene ? std::string(MainScene) : FirstScene);
}

}  // namespace Tessarin::Corvantine
