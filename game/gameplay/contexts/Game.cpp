/*
 * Runs the title screen: it listens for the back key, lifts the cover once the services are ready,
 * and lets the start button pulse. The flag ready holds the back key off until then, and
 * subscribed pairs the subscription with its removal.
 */
#include "game/gameplay/contexts/Game.h"

#include "engine/core/Engine.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/system/GameInstance.h"

namespace Tessarin::Corvantine::Gameplay::Contexts {

using Core::System::EventHandler;
using Core::System::GameInstance;
using Core::System::InputKey;

namespace {
constexpr float ChangeFade = 0.2f;
constexpr float PulseScale = 1.06f;
constexpr float PulseSeconds = 0.8f;
}  // namespace

void Game::StartContext() {
    App().Subscribe(EventHandler<InputKey>(this, &Game::OnInputKey));
    subscribed = true;
    SceneContext::StartContext();
}

void Game::EndContext() {
    if (subscribed) {
        // Tests the instance, so ending without one skips the call; the flag is cleared either
        // way.
        if (auto* app = GameInstance::Instance()) app->Unsubscribe(EventHandler<InputKey>(this, &Game::OnInputKey));
        subscribed = false;
    }
    SceneContext::EndContext();
}

void Game::OnAllServicesReady() {
    // Unlike other scenes the state stays Init: only the cover is lifted.
    App().Trigger(Core::System::FadeStart(0.3f, true));
    ready = true;
    Pulse();
}

void Game::ResumeContext() {
    SceneContext::ResumeContext();
    App().Trigger(Core::System::FadeStart(0.3f, true));
}

void Game::Pulse() {
    auto* button = startButton.Get();
    if (!button) return;
    // Swings between the button's own scale and 1.06, 0.8 seconds each way, without end because of
    // the -1 loops.
    engine::tween::Scale(button->gameObject(), PulseScale, PulseSeconds)
        .SetEase(engine::tween::Ease::InOutSine)
        .SetLoops(-1, engine::tween::LoopType::Yoyo);
}

void Game::StartGame() { StartRoutine(ChangeScene(FirstScene, false, ChangeFade)); }

// Loads the active scene again directly, without the fade that ChangeScene is given elsewhere
// here.
void Game::RestartGame() { engine().Scenes().LoadAsync(engine().Scenes().ActiveSceneName()); }

void Game::PressBack() { StartRoutine(ChangeScene("DressUp", false, ChangeFade)); }

void Game::OnInputKey(InputKey key) {
    // Not while a scene opened on top is showing or a change is under way: that scene's back.
    if (key.Type != Core::System::KeyType::Back || !ready || !CanChangeScene()) return;
    engine().RequestQuit();
}

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
