/*
 * Runs the home scene as a state machine over two values: the story step kept by the player data
 * manager and this scene's locationState. Entry goes through StartContext and then
 * OnAllServicesReady, which chooses between the phone step, the intro, Maya's first talk and
 * ReactToStep. The end of a dialogue comes back through OnDialogEnd, which reads locationState to
 * learn which talk has finished, so the state must be right before a talk ends. ResumeContext
 * calls ReactToStep again when the player returns.
 */
#include "game/gameplay/contexts/HarlemApartment.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/data/GameState.h"
#include "game/core/data/so/Location.h"
#include "game/core/services/DBG.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/system/EventHandler.h"
#include "game/core/system/GameInstance.h"
#include "game/core/system/InputEvents.h"
#include "game/gameplay/components/ClickIndicator.h"
#include "game/gameplay/components/NPCharacter.h"
#include "game/gameplay/services/Apartment.h"
#include "game/gameplay/services/CameraController.h"
#include "game/gameplay/services/DialogueController.h"
#include "game/gameplay/services/NotificationController.h"
#include "game/gameplay/services/PlaceController.h"
#include "game/gameplay/services/PlayerInfo.h"

namespace Tessarin::Corvantine::Gameplay::Contexts {

using Core::Data::GameState;
using Core::System::EventHandler;
using Core::System::SceneState;
namespace tw = engine::tween;
using AS = HarlemApartmentState;

// The information panel is the one of the places' `Apartment` service.
void HarlemApartment::SetLabelValue(engine::ui::Text& label, int32_t value) {
    Services::Apartment::SetLabelValue(label, value);
}

void HarlemApartment::SetPanelInfo(bool show) {
    Services::Apartment::ShowPanel(infoPanel.Get(), infoButton.Get(), show);
}

void HarlemApartment::ToggleDescInfo() { Services::Apartment::ToggleShown(descPanel.Get()); }

// Scene references may be unset, so the helpers test Get() and skip a missing object; the rest of
// the tutorial step still runs.
void HarlemApartment::Show(engine::Ref<engine::GameObject>& object, bool show) {
    if (auto* o = object.Get()) o->SetActive(show);
}

void HarlemApartment::ShowMaya(bool show) {
    if (auto* m = maya.Get()) m->gameObject().SetActive(show);
}

void HarlemApartment::ShowIndicators(bool show) {
    for (auto& ref : indicators)
        if (auto* i = ref.Get()) i->ShowIndicator(show);
}

// Changes the scene's copy and the record together, then saves. Monologue and CheckPhone are set
// without this call, so a restart during them reads back the state written before.
void HarlemApartment::SaveState(AS state) {
    locationState = state;
    playerDataManager->SetLocationState(location->Id, static_cast<int32_t>(state));
    playerDataManager->SaveData();
}

void HarlemApartment::StartContext() {
    // Before the base start: the story set-up may run inside it.
    Services::Apartment::FillLabels(*location, labelTitle.Get(), labelFollowers.Get(), labelCharm.Get(),
                                    labelBeauty.Get(), labelTalent.Get());
    // Everything starts hidden and the step reactions show the pointer they need. Done after the
    // base start, this could hide a pointer that the set-up had just shown.
    Show(descPanel, false);
    Show(pointer, false);
    Show(pointerLive, false);
    Show(pointerProfile, false);
    SetPanelInfo(false);
    Location::StartContext();
}

// Picks one way into the scene, after correcting the record. Example: step VisitCafe with Initial
// on record becomes Ready, so the intro is passed over and ReactToStep(true) shows the cafe
// notification.
void HarlemApartment::OnAllServicesReady() {
    const GameState step = playerDataManager->GameState();
    locationState = static_cast<AS>(playerDataManager->GetLocationState(location->Id));
    // The phone step is done: whichever way the player left, the intro is over.
    if (step >= GameState::VisitCafe && locationState < AS::Ready) {
        locationState = AS::Ready;
        // No save here: the SaveData call below comes after both this and LastScene, so one call
        // serves both.
        playerDataManager->SetLocationState(location->Id, static_cast<int32_t>(AS::Ready));
    }
    playerDataManager->Data().LastScene = gameObject().scene().name();
    playerDataManager->SaveData();
    Show(shortTask, step > GameState::FirstLevelUp);
    ShowMaya(false);
    // EndOfMonologue sets the phone step up again without the glide or the talk, and moves the
    // state on to CheckPhone itself. Monologue is only a passing value here.
    if (locationState == AS::CheckPhone) {
        locationState = AS::Monologue;
        EndOfMonologue();
    } else if (locationState == AS::Initial) {
        sceneState = SceneState::Inactive;
        auto* cam = Kamera();
        // The start point takes its depth from the live camera, so both ends of the glide share
        // the same z and the camera moves only in x and y.
        if (cam) cameraPos0.z = cam->transform().Position().z;
        Show(info, false);
        Show(back, false);
        Show(phone, false);
        ShowIndicators(false);
        notif->ResetNotification();
        playerInfo->ShowUI(false);
        // The current position is read before the routine moves the camera, because it is where
        // the glide ends.
        StartRoutine(AnimateCameraIntro(cam ? cam->transform().Position() : engine::Vec3{}));
    } else if (step == GameState::GoLive && locationState == AS::Ready) {
        // The state stays Ready during this talk, which leads OnDialogEnd to its Ready case. Until
        // that case saves MayaTalk, entering again at GoLive starts the talk again.
        sceneState = SceneState::Inactive;
        Show(info, false);
        ShowMaya(true);
        notif->ResetNotification();
        playerInfo->ShowUI(false);
        placeController->SetAllVisibilityPlaces(false);
        dialogue->StartNewDialogue(mayaLive, false);
    } else {
        sceneState = SceneState::Active;
        ReactToStep(true);
    }
    App().Trigger(Core::System::FadeStart(0.3f, true));
}

// Holds the start point for one second, glides for three, then starts the monologue, about four
// seconds in all. The state becomes Monologue before the dialogue starts because OnDialogEnd
// chooses its case by it.
engine::Routine HarlemApartment::AnimateCameraIntro(engine::Vec3 originalPosition) {
    auto* cam = Kamera();
    if (!cam) co_return;
    cam->transform().SetPosition(cameraPos0);
    if (auto* controller = Get<Services::CameraController>()) controller->ClampToBounds();
    co_await engine::Seconds(1);
    co_await tw::MakeWait(tw::Move(cam->gameObject(), originalPosition, 3));
    locationState = AS::Monologue;
    playerDataManager->SetGameState(GameState::Monolog);
    dialogue->StartNewDialogue(monologue, false);
}

// Reached from OnDialogEnd after the talk, or straight from entry. CheckPhone is the state that
// the VisitCafe case of ReactToStep waits for when the player returns from the phone.
void HarlemApartment::EndOfMonologue() {
    locationState = AS::CheckPhone;
    playerDataManager->SetGameState(GameState::CheckPhone);
    notif->ShowTutorialNotification(GameState::CheckPhone, 0);
    PopPhone(1.1f);
    Show(pointer, true);
}

// Grows the phone from nothing to full size in 0.2 s, then swings it between 1 and pulseTo until
// StopPhone. With 1.1 it takes 0.5 s to grow and 0.5 s to shrink back.
void HarlemApartment::PopPhone(float pulseTo) {
    auto* p = phone.Get();
    if (!p) return;
    // Ends earlier tweens so that two never drive the same scale. It must come before the zero
    // scale below, since StopPhone sets the scale back to 1.
    StopPhone();
    p->SetActive(true);
    p->transform().SetLocalScale({0, 0, 1});
    // The callback runs later and tests this reference again, as the phone may be gone by then.
    engine::Ref<engine::GameObject> keep(p);
    phonePop = tw::Scale(*p, 1.0f, 0.2f).SetEase(tw::Ease::OutBack).OnComplete([this, keep, pulseTo] {
        if (auto* o = keep.Get())
            phonePulse = tw::Scale(*o, pulseTo, 0.5f).SetEase(tw::Ease::Linear).SetLoops(-1, tw::LoopType::Yoyo);
    });
}

// Either tween may be running, so both are killed. The scale is then restored, because a tween
// stopped midway would leave the phone at, say, 0.4 of its size.
void HarlemApartment::StopPhone() {
    phonePop.Kill();
    phonePulse.Kill();
    if (auto* p = phone.Get()) p->transform().SetLocalScale({1, 1, 1});
}

// onEntry separates a fresh entry from a return through ResumeContext. Cases that test
// locationState skip work already done; LiveReady and AfterLive have no such test and run each
// time they are reached. Steps without a case change nothing.
void HarlemApartment::ReactToStep(bool onEntry) {
    const GameState step = playerDataManager->GameState();
    switch (step) {
        case GameState::VisitCafe:
            if (onEntry) {
                // Entered again at step 5 (after a restart): the home is free, the cafe is next.
                notif->ShowTutorialNotification(GameState::VisitCafe, 0);
                return;
            }
            // The first return from the phone finds CheckPhone and moves on to Ready, so a later
            // return at the same step stops here.
            if (locationState != AS::CheckPhone) return;
            Show(pointer, false);
            StopPhone();
            SaveState(AS::Ready);
            if (!indicators.empty())
                if (auto* first = indicators[0].Get()) first->ShowIndicator(true);
            Show(back, true);
            notif->ShowTutorialNotification(GameState::VisitCafe, 0);
            playerInfo->ShowPhoneMenu(false);
            playerInfo->ShowUI(true);
            placeController->SetAllVisibilityPlaces(true);
            return;
        case GameState::LiveReady:
            PopPhone(1.2f);
            notif->HideNotification();
            Show(pointerLive, true);
            placeController->SetAllVisibilityPlaces(false);
            return;
        case GameState::AfterLive:
            Show(pointer, false);
            Show(pointerLive, false);
            StopPhone();
            playerInfo->ShowPhoneMenu(false);
            notif->HideNotification();
            ShowMaya(true);
            if (auto* m = maya.Get()) StartRoutine(StartConversation(*m, mayaAfterLive));
            // Set in memory only; OnDialogEnd writes it once the talk is over. Until then the step
            // is still AfterLive, so a new entry plays the talk from its start.
            locationState = AS::AfterLive;
            return;
        case GameState::ProfileExplanation:
            // Only a restart lands here. The popup pays its cash, so it comes again only while
            // it is still unpaid; Maya's explanation comes again either way.
            if (!onEntry || (locationState != AS::AfterLive && locationState != AS::ProfileTutorial)) return;
            ShowMaya(true);
            if (locationState == AS::AfterLive) ShowLevelUp();
            else ExplainProfile();
            return;
        case GameState::ProfileExplanationEnd:
            // ProfileTutorial is the usual way in. Completed is accepted too, because it is
            // recorded before Maya's last talk ends, and an entry at this step must be able to
            // play that talk again.
            if (locationState != AS::ProfileTutorial && locationState != AS::Completed) return;
            ShowMaya(true);
            if (auto* m = maya.Get()) StartRoutine(StartConversation(*m, mayaProfileEnd));
            Show(pointerProfile, false);
            locationState = AS::Completed;
            playerDataManager->SetLocationState(location->Id, static_cast<int32_t>(AS::Completed));
            return;
        case GameState::DefeatRayFollowers:
        case GameState::MeetRay:
            // The HUD raises these while a show covers the home: the banner follows at once.
            if (!onEntry) notif->RefreshNotification();
            return;
        default: return;
    }
}

// The step may have moved while the scene was suspended, so it is read again here.
void HarlemApartment::ResumeContext() {
    Location::ResumeContext();
    ReactToStep(false);
}

void HarlemApartment::OnDialogEnd(Services::DialogEnd end) {
    switch (locationState) {
        case AS::Monologue: EndOfMonologue(); return;
        case AS::Ready: {
            sceneState = SceneState::Active;
            // The step changes before SaveState, so the save inside it takes in both the new step
            // and MayaTalk.
            playerDataManager->SetGameState(GameState::ChangeWardrobe);
            SaveState(AS::MayaTalk);
            placeController->SetAllVisibilityPlaces(true);
            ShowIndicators(false);
            if (indicators.size() > 1)
                if (auto* wardrobe = indicators[1].Get()) wardrobe->ShowIndicator(true);
            if (auto* cam = Kamera()) {
                // Pans 3 units towards lower x in one second, taking only x from the clamp so the
                // height never changes. From x = 5 the target is 2; with a limit at 2.5 it would
                // be 2.5.
                engine::Vec3 to = cam->transform().Position();
                to.x -= 3;
                if (auto* controller = Get<Services::CameraController>()) to.x = controller->ClampedLocation(to).x;
                to.y = cam->transform().Position().y;
                tw::Move(cam->gameObject(), to, 1);
            }
            notif->RefreshNotification();
            return;
        }
        case AS::AfterLive:
            // On file as AfterLive until the popup is closed: that is what marks its cash paid.
            playerDataManager->SetGameState(GameState::ProfileExplanation);
            SaveState(AS::AfterLive);
            ShowLevelUp();
            return;
        case AS::ProfileTutorial:
            // Leads the player to the profile: the HUD comes back while the way out, the phone and
            // the places are withdrawn. HideMaya brings those back after the last talk.
            playerInfo->ShowUI(true);
            Show(pointerProfile, true);
            Show(back, false);
            Show(phone, false);
            placeController->SetAllVisibilityPlaces(false);
            return;
        case AS::Completed:
            // The step is advanced and saved before the routine starts, so leaving during the fade
            // does not bring the talk back.
            playerDataManager->SetGameState(GameState::TyBarnesTask);
            playerDataManager->SaveData();
            StartRoutine(HideMaya());
            return;
        default: Location::OnDialogEnd(std::move(end));
    }
}

// The flag keeps repeated calls to one subscription. Subscribing before the panel opens means its
// exit cannot go unheard.
void HarlemApartment::ShowLevelUp() {
    if (!listeningLevelUp) {
        listeningLevelUp = true;
        Subscribe(EventHandler<Services::LevelUpExit>(this, &HarlemApartment::OnLevelUpExit));
    }
    if (auto* popup = Get<Services::LevelUpPanel>()) popup->ShowPanel(true);
}

// Only an exit in AfterLive counts; the state then changes, so a second exit does nothing. Saving
// before the talk means a restart during it goes to ExplainProfile and not to the popup.
void HarlemApartment::OnLevelUpExit(Services::LevelUpExit) {
    if (locationState != AS::AfterLive) return;
    SaveState(AS::ProfileTutorial);
    ExplainProfile();
}

void HarlemApartment::ExplainProfile() {
    if (auto* m = maya.Get()) StartRoutine(StartConversation(*m, mayaProfile));
}

// The fade out takes 0.5 s and the wait 1 s, so Maya disappears half a second after the picture is
// covered. The controls hidden during the tutorial return here, and the notification is refreshed
// last.
engine::Routine HarlemApartment::HideMaya() {
    sceneState = SceneState::Inactive;
    App().Trigger(Core::System::FadeStart(0.5f, false));
    co_await engine::Seconds(1);
    ShowMaya(false);
    App().Trigger(Core::System::FadeStart(0.5f, true));
    sceneState = SceneState::Active;
    Show(back, true);
    Show(phone, true);
    placeController->SetAllVisibilityPlaces(true);
    ShowIndicators(true);
    playerInfo->ShowUI(true);
    notif->RefreshNotification();
}

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
