/*
 * Runs the base indicator's start, then tints the icon by the place's type; a type beyond the
 * colour list leaves the tint unchanged.
 */
#include "game/gameplay/components/PlaceIndicator.h"

namespace Tessarin::Corvantine::Gameplay::Components {

void PlaceIndicator::Start() {
    ClickIndicator::Start();
    auto* renderer = icon.Get();
    if (!renderer || !location) return;
    const auto type = static_cast<size_t>(location->Type);
    if (type < icons.size()) renderer->color = icons[type];
}

}  // namespace Tessarin::Corvantine::Gameplay::Components
