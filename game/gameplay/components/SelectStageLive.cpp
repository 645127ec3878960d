/*
 * Runs a stage card's highlight, scale and lock cover with short tweens, and hands the show the
 * card itself when a tap is accepted.
 */
#include "game/gameplay/components/SelectStageLive.h"

#include "engine/tween/Shortcuts.h"

using namespace engine;

bool SelectStageLive::IsLocked() const {
    const auto* lock = LockImage.Get();
    // The cover's alpha is the lock state, so during the unlock fade the card still refuses
    // selection until alpha reaches 0.
    return lock && lock->alpha > 0;
}

void SelectStageLive::SelectThisStage() {
    if (IsLocked()) return;
    if (auto* lg = LG.Get()) lg->SelectThisStage(*this);
    if (auto* h = HighlightImage.Get()) tween::Fade(*h, 1, 0.2f);
    tween::Scale(gameObject(), 1.1f, 0.2f);
}

void SelectStageLive::UnSelectThisStage() {
    if (auto* h = HighlightImage.Get()) tween::Fade(*h, 0, 0.2f);
    tween::Scale(gameObject(), 1.0f, 0.2f);
}

void SelectStageLive::LockThisStage() {
    auto* lock = LockImage.Get();
    if (!lock) return;
    lock->blocksRaycasts = true;
    lock->interactable = true;
    tween::Fade(*lock, 1, 0.2f);
}

void SelectStageLive::UnlockThisStage() {
    auto* lock = LockImage.Get();
    if (!lock) return;
    lock->blocksRaycasts = false;
    lock->interactable = false;
    tween::Fade(*lock, 0, 0.2f);
}
