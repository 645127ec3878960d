/*
 * Steps through the panels by _eventIndex. Each panel's animation ends in a callback that starts
 * its dialogue, the end of the dialogue sets clickable, and the next tap starts a transition or,
 * on the last panel, leaves. The flags clickable, _isTransitioning and leaving together decide
 * whether a tap counts. panelAnimation holds the picture movement and panelChange the overlay
 * fades; both are killed when the context ends or is disabled.
 */
#include "game/gameplay/contexts/SimpleCutsceneUI.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/system/EventHandler.h"
#include "game/core/system/GameInstance.h"
#include "game/gameplay/services/DialogueController.h"

namespace Tessarin::Corvantine::Gameplay::Contexts {

using Core::System::EventHandler;
using Core::System::GameInstance;
using Core::System::InputClick;
using engine::tween::Ease;

void SimpleCutsceneUI::StartContext() {
    if (!blackOverlay) {
        engine::Log::Error("SimpleCutsceneUI: Black Overlay (CanvasGroup) is not assigned.");
        // Nothing can be shown without it; the new game still starts.
        GoOn();
        return;
    }
    // A missing key reads as 0, so the story plays; a stored 1 skips it unless bypassTutorialCheck
    // is set.
    const bool runs = engine::Prefs::GetInt(TutorialFinishedKey, 0) != 1 || bypassTutorialCheck;
    if (!runs) {
        DisableAllEvents();
        blackOverlay->alpha = 0;
        blackOverlay->gameObject().SetActive(false);
        // The story has been seen: straight on to the new game rather than a covered screen.
        GoOn();
        return;
    }
    blackOverlay->gameObject().SetActive(true);
    // The overlay is active but transparent, so the first panel shows without a fade and later
    // transitions only have to animate alpha.
    blackOverlay->alpha = 0;
    _eventIndex = 0;
    DisableAllEvents();
    EnableEvent(0);
    // This handler is registered with the app rather than through the scene's own Subscribe, and
    // EndContext removes it by hand. The subscribed flag tells it whether there is anything to
    // remove, as the early exits above never get this far.
    App().Subscribe(EventHandler<InputClick>(this, &SimpleCutsceneUI::OnInputClick));
    subscribed = true;
    Subscribe(EventHandler<Services::DialogEnd>(this, &SimpleCutsceneUI::OnDialogEnd));
    SceneContext::StartContext();
    dialog = Get<Services::DialogueController>();
}

void SimpleCutsceneUI::OnAllServicesReady() {
    SceneContext::OnAllServicesReady();
    clickable = true;
    PlayCurrentEvent();
}

// Moves a strip by 3500 units in 60 seconds, about 58 a second, then jumps back to its start and
// repeats without end. The tween stays outside the panel's sequence: an endless loop inside it
// would keep the closing callback, and so the dialogue, from being reached.
void SimpleCutsceneUI::Drift(engine::ui::RectTransform* strip) {
    if (!strip) return;
    const engine::Vec2 start = strip->anchoredPosition;
    engine::tween::AnchorMove(*strip, {start.x + CloudDrift, start.y}, CloudSeconds)
        .SetEase(Ease::Linear)
        .SetLoops(-1, engine::tween::LoopType::Restart);
}

// Puts the pictures of the current panel at their start and adds their movement to the sequence.
// False means a required picture is missing; cloud strips and single layers of the fourth panel
// may be absent. An index without a case adds nothing and returns true, so its dialogue follows at
// once.
bool SimpleCutsceneUI::BuildPanel(engine::tween::SequenceHandle& sequence) {
    using engine::tween::AnchorMove;
    using engine::tween::Scale;
    switch (_eventIndex) {
        case 0: {
            auto* image = event1Image.Get();
            if (!image) return false;
            // The start is set before the tween is made: the picture slides from -700 to 50 in 6
            // seconds and keeps its y.
            image->anchoredPosition.x = -700;
            sequence.Append(AnchorMove(*image, {50, image->anchoredPosition.y}, 6).SetEase(Ease::OutQuad));
            Drift(clouds0.Get());
            return true;
        }
        case 1: {
            auto* a = event2ImageA.Get();
            auto* b = event2ImageB.Get();
            if (!a || !b) return false;
            a->anchoredPosition.x = -300;
            b->anchoredPosition.x = -70;
            sequence.Append(AnchorMove(*a, {-160, a->anchoredPosition.y}, 3).SetEase(Ease::OutQuad));
            // Joined, not appended, so both pictures move together and the dialogue comes after 3
            // seconds instead of 6.
            sequence.Join(AnchorMove(*b, {460, b->anchoredPosition.y}, 3).SetEase(Ease::OutQuad));
            Drift(clouds1.Get());
            return true;
        }
        case 2: {
            auto* image = event3Image.Get();
            if (!image) return false;
            image->gameObject().transform().SetLocalScale({1.2f, 1.2f, 1.2f});
            // Grows from the 1.2 set above to 1.32, a tenth larger.
            sequence.Append(Scale(image->gameObject(), 1.32f, 3).SetEase(Ease::OutQuad));
            return true;
        }
        case 3: {
            auto* a = event4ImageA.Get();
            auto* b = event4ImageB.Get();
            if (!a || !b) return false;
            b->anchoredPosition.y = -2140;
            // Marks the first layer that exists, not index 0, because empty entries are skipped.
            // That layer is appended and the others join it, so all of them move at once.
            bool first = true;
            for (size_t i = 0; i < event4Images.size(); ++i) {
                auto* layer = event4Images[i].Get();
                if (!layer) continue;
                // The shift grows with the index, which gives depth: layer 0 stays where it is,
                // layer 1 goes down 60 and layer 2 goes down 120. Skipped entries still count
                // towards the index.
                const engine::Vec2 to{layer->anchoredPosition.x,
                                      layer->anchoredPosition.y - 60.0f * static_cast<float>(i)};
                auto move = AnchorMove(*layer, to, 3).SetEase(Ease::Linear);
                if (first) sequence.Append(move);
                else sequence.Join(move);
                first = false;
            }
            Drift(clouds2.Get());
            return true;
        }
        default: return true;
    }
}

void SimpleCutsceneUI::PlayCurrentEvent() {
    panelAnimation.Kill(false);
    panelAnimation = engine().Tweens().Sequence();
    panelAnimation.SetUnscaled(true).SetLink(Life());
    // Taps stay off until the dialogue ends, or until the callback below finds nothing to play.
    clickable = false;
    if (!BuildPanel(panelAnimation)) {
        engine::Log::Error("SimpleCutsceneUI: panel " + std::to_string(_eventIndex) + " has pictures missing.");
        return;
    }
    // Copied so that the callback plays the story of the panel it was built for.
    const int index = _eventIndex;
    engine::Ref<SimpleCutsceneUI> self(this);
    panelAnimation.AppendCallback([self, index] {
        SimpleCutsceneUI* cut = self.Get();
        if (!cut) return;
        Services::DialogueController* player = cut->dialog.Get();
        // The list may be shorter than the panels: with two stories, panels 2 and 3 get null here
        // and simply wait for a tap.
        const auto story =
            index < static_cast<int>(cut->stories.size()) ? cut->stories[static_cast<size_t>(index)] : nullptr;
        if (player && story) player->StartNewDialogue(story, false);
        else cut->clickable = true;  // nothing to say: the panel waits for a tap
    });
}

void SimpleCutsceneUI::OnDialogEnd(Services::DialogEnd) { clickable = true; }

void SimpleCutsceneUI::OnInputClick(InputClick click) {
    // Only the release counts, so one press and release advances a single panel.
    if (click.ClickType != Core::System::ClickType::ClickUp) return;
    NextEvent();
}

void SimpleCutsceneUI::NextEvent() {
    if (_isTransitioning || !clickable || leaving) return;
    // With four panels, index 3 is the last and leaves the scene. The size is cast to int before 1
    // is taken off, so an empty list gives -1 and leaves too, where an unsigned size would wrap
    // around.
    if (_eventIndex >= static_cast<int>(eventParents.size()) - 1) {
        GoOn();
        return;
    }
    panelAnimation.Kill(true);
    StartTransitionTo(_eventIndex + 1);
}

// Shared by the skipped story, the absent overlay and the tap after the last panel; the flag lets
// only one scene change start.
void SimpleCutsceneUI::GoOn() {
    if (leaving) return;
    leaving = true;
    StartRoutine(ChangeScene(NextScene, false, 0.2f));
}

// Fades to black, swaps the panels while they are covered and fades back. With fadeDuration at
// 0.25 the swap comes after 0.25 seconds and the new panel begins to move after 0.5.
void SimpleCutsceneUI::StartTransitionTo(int next) {
    _isTransitioning = true;
    panelChange.Kill(false);
    engine::ui::CanvasGroup* overlay = blackOverlay.Get();
    if (!overlay) return;
    engine::Ref<SimpleCutsceneUI> self(this);
    panelChange = engine().Tweens().Sequence();
    panelChange.SetUnscaled(true).SetLink(Life());
    panelChange.Append(engine::tween::Fade(*overlay, 1, fadeDuration).SetEase(Ease::Linear));
    panelChange.AppendCallback([self, next] {
        if (SimpleCutsceneUI* cut = self.Get()) {
            // The old panel has to be switched off before _eventIndex changes, as the index still
            // names it here.
            cut->DisableEvent(cut->_eventIndex);
            cut->_eventIndex = next;
            cut->EnableEvent(next);
        }
    });
    panelChange.Append(engine::tween::Fade(*overlay, 0, fadeDuration).SetEase(Ease::Linear));
    panelChange.AppendCallback([self] {
        if (SimpleCutsceneUI* cut = self.Get()) {
            // Clearing this does not open the panel to taps yet, since PlayCurrentEvent turns
            // clickable off in the same callback.
            cut->_isTransitioning = false;
            cut->PlayCurrentEvent();
        }
    });
}

// An index outside the list or an empty entry is ignored, so StartContext can ask for panel 0 even
// when there are no panels.
void SimpleCutsceneUI::EnableEvent(int index) {
    if (index < 0 || index >= static_cast<int>(eventParents.size())) return;
    if (auto* root = eventParents[static_cast<size_t>(index)].Get()) root->SetActive(true);
}

void SimpleCutsceneUI::DisableEvent(int index) {
    if (index < 0 || index >= static_cast<int>(eventParents.size())) return;
    if (auto* root = eventParents[static_cast<size_t>(index)].Get()) root->SetActive(false);
}

void SimpleCutsceneUI::DisableAllEvents() {
    for (int i = 0; i < static_cast<int>(eventParents.size()); ++i) DisableEvent(i);
}

void SimpleCutsceneUI::EndContext() {
    if (subscribed) {
        // The app object may already be gone when the scene ends, so the instance is looked up and
        // checked.
        if (GameInstance* app = GameInstance::Instance())
            app->Unsubscribe(EventHandler<InputClick>(this, &SimpleCutsceneUI::OnInputClick));
        subscribed = false;
    }
    panelAnimation.Kill(false);
    panelChange.Kill(false);
    SceneContext::EndContext();
}

void SimpleCutsceneUI::OnDisable() {
    panelAnimation.Kill(false);
    panelChange.Kill(false);
}

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
