#pragma once
// The story that opens a new game: a few panels, each animating its pictures and then playing
// its dialogue; after the dialogue a tap fades a black overlay in, swaps to the next panel and
// fades it out. A tap after the last panel's dialogue opens the new-game scene "Intro".
#include "engine/core/Object.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/so/Dialogue.h"
#include "game/core/system/InputEvents.h"
#include "game/core/system/SceneContext.h"
#include "game/gameplay/components/InteractionEvents.h"

#include <memory>
#include <string>
#include <vector>

namespace Tessarin::Corvantine::Gameplay::Services {
class DialogueController;
}

namespace Tessarin::Corvantine::Gameplay::Contexts {

class SimpleCutsceneUI : public Core::System::SceneContext {
public:
    static constexpr const char* TutorialFinishedKey = "TutorialFinished";
    static constexpr const char* NextScene = "Intro";
    static constexpr float CloudDrift = 3500;
    static constexpr float CloudSeconds = 60;

    // Authored.
    std::vector<engine::Ref<engine::GameObject>> eventParents = std::vector<engine::Ref<engine::GameObject>>(4);
    engine::Ref<engine::ui::RectTransform> clouds0, clouds1, clouds2;
    engine::Ref<engine::ui::RectTransform> event1Image;
    engine::Ref<engine::ui::RectTransform> event2ImageA, event2ImageB;
    engine::Ref<engine::ui::RectTransform> event3Image;
    engine::Ref<engine::ui::RectTransform> event4ImageA, event4ImageB;
    std::vector<engine::Ref<engine::ui::RectTransform>> event4Images;
    engine::Ref<engine::ui::CanvasGroup> blackOverlay;
    float fadeDuration = 0.25f;
    bool bypassTutorialCheck = false;
    std::vector<std::shared_ptr<const Core::Data::SO::Dialogue>> stories;

    int EventIndex() const { return _eventIndex; }
    bool IsClickable() const { return clickable; }
    bool IsTransitioning() const { return _isTransitioning; }
    bool IsLeaving() const { return leaving; }

    void OnInputClick(Core::System::InputClick click);
    void OnDialogEnd(Services::DialogEnd end);

protected:
    void StartContext() override;
    void OnAllServicesReady() override;
    void EndContext() override;
    void OnDisable() override;

private:
    void PlayCurrentEvent();
    void NextEvent();
    void StartTransitionTo(int next);
    void EnableEvent(int index);
    void DisableEvent(int index);
    void DisableAllEvents();
    bool BuildPanel(engine::tween::SequenceHandle& sequence);
    void Drift(engine::ui::RectTransform* strip);
    void GoOn();

    int _eventIndex = 0;
    bool _isTransitioning = false;
    bool clickable = false;
    bool leaving = false;
    bool subscribed = false;
    engine::tween::SequenceHandle panelAnimation;
    engine::tween::SequenceHandle panelChange;
    engine::Ref<Services::DialogueController> dialog;
};

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
