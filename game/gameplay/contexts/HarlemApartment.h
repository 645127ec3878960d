#pragma once
// Read first: the player's home. A tutorial driven by the story step and the home's own saved
// state: the first arrival's camera glide and monologue, the phone step, Maya's talks around the
// first live show (before it, after it, the level-up popup, the profile) and her leaving. Every
// entry records the home as the scene to load at the next start.
//  - Entry at step 5 or later with a saved state below Ready writes Ready: the intro never
//    replays once the phone step is done, whichever way the player left.
//  - The reactions to steps 16 to 19 run on entry too, so a restart at any of them goes on.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/gameplay/contexts/HarlemApartmentState.h"
#include "game/gameplay/contexts/Location.h"
#include "game/gameplay/services/LevelUpPanel.h"

#include <vector>

namespace Tessarin::Corvantine::Gameplay::Components {
class ClickIndicator;
}

namespace Tessarin::Corvantine::Gameplay::Contexts {

class HarlemApartment : public Location {
public:
    // Authored.
    engine::Ref<engine::GameObject> infoButton, infoPanel, descPanel;
    engine::Ref<engine::ui::Text> labelTitle, labelFollowers, labelCharm, labelBeauty, labelTalent;
    engine::Ref<engine::GameObject> pointer, pointerLive, pointerProfile;
    // Tutorial.
    std::vector<engine::Ref<Components::ClickIndicator>> indicators;  // 0: the way out, 1: the wardrobe
    engine::Ref<engine::GameObject> back, info, phone;
    engine::Ref<engine::GameObject> shortTask;
    engine::Ref<Components::NPCharacter> maya;
    engine::Vec3 cameraPos0{7.6f, 0, 0};
    Services::DialoguePtr monologue, mayaLive, mayaAfterLive, mayaProfile, mayaProfileEnd;

    void SetPanelInfo(bool show);
    void ToggleDescInfo();
    static void SetLabelValue(engine::ui::Text& label, int32_t value);

    HarlemApartmentState State() const { return locationState; }

protected:
    void StartContext() override;
    void OnAllServicesReady() override;
    void ResumeContext() override;
    void OnDialogEnd(Services::DialogEnd end) override;

private:
    engine::Routine AnimateCameraIntro(engine::Vec3 originalPosition);
    engine::Routine HideMaya();
    void ShowLevelUp();
    void OnLevelUpExit(Services::LevelUpExit exit);
    void ExplainProfile();  // Maya's talk on the profile, after the popup
    // What the story step asks of the home once it is ready, on entry and on every return.
    void ReactToStep(bool onEntry);
    void EndOfMonologue();
    void PopPhone(float pulseTo);
    void StopPhone();
    void SaveState(HarlemApartmentState state);
    void ShowIndicators(bool show);
    void ShowMaya(bool show);
    void Show(engine::Ref<engine::GameObject>& object, bool show);

    HarlemApartmentState locationState = HarlemApartmentState::Initial;
    engine::tween::TweenHandle phonePop, phonePulse;
    bool listeningLevelUp = false;
};

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
