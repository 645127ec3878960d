/*
 * Runs the salon's first-visit story as a saved state that moves from Initial through BeforeHair
 * and HairDone to Ready. Loading picks the set-up for the saved state, the camera pan brings
 * Initial to BeforeHair, a resume at GoLive brings HairDone, and the end of Maya's talk brings
 * Ready. State changes go through SetState, which keeps the member, the player data and the mirror
 * arrow in step.
 */
#include "game/gameplay/contexts/BlossomSalon.h"

#include "engine/tween/Shortcuts.h"
#include "game/core/data/GameState.h"
#include "game/core/data/so/Dialogue.h"
#include "game/core/data/so/Location.h"
#include "game/core/services/Fader.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/gameplay/components/ClickTarget.h"
#include "game/gameplay/components/NPCharacter.h"
#include "game/gameplay/services/CameraController.h"
#include "game/gameplay/services/DialogueController.h"
#include "game/gameplay/services/NotificationController.h"
#include "game/gameplay/services/PlaceController.h"
#include "game/gameplay/services/PlayerInfo.h"
#include "game/gameplay/services/PointerHandler.h"

#include <algorithm>

namespace Tessarin::Corvantine::Gameplay::Contexts {

using Core::Data::GameState;
using Core::System::SceneState;
using namespace Services;

void BlossomSalon::OnAllServicesReady() {
    // A saved number outside the enum is pulled to its nearest end, so 7 loads as 3 (Ready) and -1
    // as 0 (Initial), and the switch below has a case for it.
    locationState = static_cast<BlossomSalonState>(std::clamp(playerDataManager->GetLocationState(location->Id), 0, 3));
    // Taken before the intro moves the camera: it is both the end of the pan and the position a
    // later resume restores.
    if (auto* cam = Kamera()) cameraInitial = cam->transform().Position();
    ShowMaya(false);
    switch (locationState) {
        case BlossomSalonState::BeforeHair:
            notif->ShowNotification(DialogHairChange, "", 0.2f, 0);
            PointAtMirror(true);
            ActivateScene(true);
            break;
        case BlossomSalonState::HairDone:
        case BlossomSalonState::Ready: ActivateScene(true); break;
        case BlossomSalonState::Initial:
            ActivateScene(false);
            // Only x and y of the authored position count; the depth comes from the camera, so the
            // pan does not change it.
            cameraHair.z = cameraInitial.z;
            Show(back, false);
            Show(phone, false);
            placeController->SetAllVisibilityPlaces(false);
            StartRoutine(AnimateCameraIntro(cameraInitial));
            break;
    }
    StartRoutine(fader->StartFade(true, 0.3f));
}

engine::Routine BlossomSalon::AnimateCameraIntro(engine::Vec3 backTo) {
    auto* cam = Kamera();
    if (!cam) co_return;
    cam->transform().SetPosition(cameraHair);
    if (auto* controller = Get<CameraController>()) controller->ClampToBounds();
    notif->HideNotification();
    // One second of rest at the mirror and three of travel, so the state changes about four
    // seconds in; until then it is still Initial, and the place loads with the pan again.
    co_await engine::tween::Move(cam->gameObject(), backTo, 3).SetDelay(1);
    SetState(BlossomSalonState::BeforeHair);
    Show(back, true);
    Show(phone, true);
    placeController->SetAllVisibilityPlaces(true);
    notif->ShowNotification(DialogHairChange, "", 0.2f, 0);
    PointAtMirror(true);
    ActivateScene(true);
}

void BlossomSalon::ResumeContext() {
    Location::ResumeContext();
    // The resume shows every root object again: Maya comes in only for her talk.
    ShowMaya(false);
    notif->ResetNotification();
    // Resumes come more than once, but the talk starts once: the first pass at GoLive leaves
    // BeforeHair, so the next one returns here.
    if (playerDataManager->GameState() != GameState::GoLive || locationState != BlossomSalonState::BeforeHair) return;
    if (auto* cam = Kamera()) cam->transform().SetPosition(cameraInitial);
    ShowMaya(true);
    // Leaving BeforeHair also takes the mirror arrow away, inside SetState.
    SetState(BlossomSalonState::HairDone);
    placeController->SetAllVisibilityPlaces(false);
    if (mayaDialogue) {
        ActivateScene(false);
        dialogue->StartNewDialogue(mayaDialogue, false);
    }
}

void BlossomSalon::OnDialogEnd(DialogEnd end) {
    // Matched by Id, not by pointer; other dialogues skip this block and go straight to the base.
    if (end.Dialog && mayaDialogue && end.Dialog->Id == mayaDialogue->Id) {
        SetState(BlossomSalonState::Ready);
        placeController->SetAllVisibilityPlaces(true);
        playerInfo->ShowUI(true);
        notif->RefreshNotification();
        // Saves after SetState has written Ready to the player data, so the finished talk is part
        // of the save.
        playerDataManager->SaveData();
    }
    // The move gives the event away, so whatever needs end.Dialog has to come before it.
    Location::OnDialogEnd(std::move(end));
}

void BlossomSalon::SetState(BlossomSalonState state) {
    // Compares with the old state, so it must run before the assignment. Setting BeforeHair again,
    // or entering it from Initial, leaves the arrow alone.
    if (locationState == BlossomSalonState::BeforeHair && state != BlossomSalonState::BeforeHair) PointAtMirror(false);
    locationState = state;
    playerDataManager->SetLocationState(location->Id, static_cast<int32_t>(state));
}

// The mirror is at the far end of the room, out of view: the edge arrow shows the way to it.
void BlossomSalon::PointAtMirror(bool point) {
    auto* pointer = Get<Services::PointerHandler>();
    if (!pointer) return;
    // The else covers both a false flag and an absent mirror.
    if (auto* m = mirror.Get(); m && point) pointer->PointAt(*m);
    else pointer->HidePointer();
}

void BlossomSalon::ShowMaya(bool show) {
    if (auto* who = maya.Get()) who->gameObject().SetActive(show);
}

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
