#pragma once
// Read first: the hair salon place with its mirror. The first visit pans from the mirror back
// to the room and asks for a tap on it; the mirror (the base's "HairSalon" door) opens the hair
// salon on top. Back from it at GoLive, Maya comes in and talks; her talk's end completes it.
// Its taps are the base's (the mirror, the doors, the pickups).
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/gameplay/components/InteractionEvents.h"
#include "game/gameplay/contexts/Location.h"

namespace Tessarin::Corvantine::Gameplay::Contexts {

enum class BlossomSalonState : int32_t { Initial = 0, BeforeHair = 1, HairDone = 2, Ready = 3 };

class BlossomSalon : public Location {
public:
    static constexpr const char* DialogHairChange = "Tap mirror to change hair";

    // Authored.
    engine::Vec3 cameraHair{7.6f, 0, 0};
    engine::Ref<engine::GameObject> back, phone;
    Services::DialoguePtr mayaDialogue;
    engine::Ref<Components::NPCharacter> maya;
    engine::Ref<engine::GameObject> mirror;  // the "HairSalon" click target

    BlossomSalonState LocationState() const { return locationState; }

protected:
    void OnAllServicesReady() override;
    void ResumeContext() override;
    void OnDialogEnd(Services::DialogEnd end) override;

private:
    engine::Routine AnimateCameraIntro(engine::Vec3 back);
    void SetState(BlossomSalonState state);
    void ShowMaya(bool show);
    void PointAtMirror(bool point);

    BlossomSalonState locationState = BlossomSalonState::Initial;
    engine::Vec3 cameraInitial{};
};

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
