/*
 * Wires a district map to its events and moves the player in and out of it. StartContext
 * subscribes the handlers, fills the name label and starts the music; a click on a door runs
 * through OnClickCity into the zoom routine, while both ways back meet in BackToMenu. The
 * inherited sceneState links these paths: a door click takes it out of Active, which blocks
 * further clicks and the back key. SuspendContext and ResumeContext drop and restore the key
 * handler around a place.
 */
#include "game/gameplay/contexts/City.h"

#include "game/core/data/so/Location.h"
#include "game/core/services/AudioManager.h"
#include "game/core/services/DBG.h"
#include "game/core/services/Fader.h"
#include "game/core/system/EventHandler.h"
#include "game/core/system/GameInstance.h"
#include "game/core/utilities/TimeUtils.h"
#include "game/gameplay/components/ClickTarget.h"
#include "game/gameplay/components/PlaceIndicator.h"

namespace Tessarin::Corvantine::Gameplay::Contexts {

using Core::Services::DBG;
using Core::System::EventHandler;
using Core::System::GameInstance;
using Core::System::SceneState;

namespace {
constexpr float DoorZoom = 0.4f;
constexpr float LeaveFade = 0.2f;
}  // namespace

void City::DeclareNeeds(Core::System::SceneNeeds& needs) {
    // PlayMusic and ResumeContext use these pointers without a null check, and StartContext does
    // the same with city, so they are declared as needs.
    needs.App(audio);
    needs.App(fader);
    needs.Reference("city", city != nullptr);
}

void City::StartContext() {
    App().Subscribe(EventHandler<Core::System::InputKey>(this, &City::OnKeyEvent));
    App().Subscribe(EventHandler<Core::Services::TaskUpdate>(this, &City::OnTaskUpdate));
    Subscribe(EventHandler<Core::System::BackPress>(this, &City::OnBackPress));
    Subscribe(EventHandler<Services::ObjectClick>(this, &City::OnClickCity));
    if (auto* label = labelCityName.Get()) label->text = city->DisplayName;
    SceneContext::StartContext();
    PlayMusic();
}

void City::PlayMusic() const {
    // A city without its own BGM makes no call here, so this method leaves the current music as it
    // is.
    if (!city->BGM.empty()) audio->PlayBGM(city->BGM, true, 1, 0.75f);
}

void City::EndContext() {
    // Asks for the instance and tests it, unlike the App() calls elsewhere, so that ending the
    // scene without a game instance skips the unsubscribing.
    if (auto* app = GameInstance::Instance()) {
        app->Unsubscribe(EventHandler<Core::System::InputKey>(this, &City::OnKeyEvent));
        app->Unsubscribe(EventHandler<Core::Services::TaskUpdate>(this, &City::OnTaskUpdate));
    }
    SceneContext::EndContext();
}

void City::SuspendContext() {
    // The back key belongs to the place on top while the map sleeps. The TaskUpdate handler stays
    // subscribed, so the debug clock goes on.
    App().Unsubscribe(EventHandler<Core::System::InputKey>(this, &City::OnKeyEvent));
    SceneContext::SuspendContext();
}

void City::ResumeContext() {
    SceneContext::ResumeContext();
    App().Subscribe(EventHandler<Core::System::InputKey>(this, &City::OnKeyEvent));
    StartRoutine(fader->StartFade(true, 0.2f));
    PlayMusic();
}

void City::OnClickCity(Services::ObjectClick click) {
    if (sceneState != SceneState::Active || !click.Target) return;
    auto* door = click.Target->gameObject().GetComponent<Components::PlaceIndicator>();
    if (!door) return;
    // Tested before sceneState changes, so a door without data leaves the map usable.
    if (!door->Location()) {
        DBG::Warning("Clicked city location has no Location data: " + door->gameObject().name());
        return;
    }
    // Set before the routine starts, so that a second click during the zoom fails the Active test
    // above.
    sceneState = SceneState::Inactive;
    const auto& p = door->transform().Position();
    StartRoutine(AnimateSceneEnter({p.x, p.y}, door->Location()->SceneName, DoorZoom));
    door->ShowIndicator(false);
}

void City::OnKeyEvent(Core::System::InputKey key) {
    if (sceneState == SceneState::Active && key.Type == Core::System::KeyType::Back) BackToMenu();
}

void City::OnBackPress(Core::System::BackPress) {
    // During a door zoom the place is already on its way in.
    if (!CanChangeScene()) return;
    BackToMenu();
}

void City::BackToMenu() {
    if (parentScene.empty()) {
        DBG::Warning("Cannot load parent scene, name is empty!");
        return;
    }
    StartRoutine(ChangeScene(parentScene, false, LeaveFade));
}

void City::OnTaskUpdate(Core::Services::TaskUpdate update) {
    DBG::Stat("Task", Core::Utilities::TimeUtils::FormatClockFromSeconds(static_cast<float>(update.Time)));
}

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
