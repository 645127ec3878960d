/*
 * Asks the dialogue each frame whether it waits for a tap and switches the arrow to match,
 * swinging it around the height it had at Start.
 */
#include "game/gameplay/components/DialogueNextHint.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace Tessarin::Corvantine::Gameplay::Components {

void DialogueNextHint::Start() {
    if (auto* a = arrow.Get())
        if (auto* rect = a->GetComponent<engine::ui::RectTransform>()) restY = rect->anchoredPosition.y;
}

void DialogueNextHint::Update() {
    auto* a = arrow.Get();
    if (!a) return;
    const auto* line = dialogue.Get();
    const bool waiting = line && line->WaitsForTap();
    if (a->activeSelf() != waiting) a->SetActive(waiting);
    if (!waiting) return;
    // Offset from restY, not from the last position, so the swing cannot drift: y stays within 6
    // units of rest.
    if (auto* rect = a->GetComponent<engine::ui::RectTransform>())
        rect->anchoredPosition.y = restY + BobHeight * std::sin(static_cast<float>(engine().Clock().time) * BobSpeed);
}

}  // namespace Tessarin::Corvantine::Gameplay::Components
