/*
 * Looks the sprite up by the attribute's number and switches the whole object on or off, so a
 * hidden mark returns with the next price that qualifies.
 */
#include "game/gameplay/components/PriceMark.h"

#include "engine/core/GameObject.h"

namespace Tessarin::Corvantine::Gameplay::Components {

void PriceMark::Show(const Core::Data::AttributeValue& price, bool free) {
    const auto type = static_cast<size_t>(price.Type);
    const engine::render::Sprite* sprite = type < sprites.size() ? sprites[type] : nullptr;
    const bool shown = !free && price.Value > 0 && sprite;
    if (auto* i = image.Get(); i && shown) i->sprite = sprite;
    gameObject().SetActive(shown);
}

}  // namespace Tessarin::Corvantine::Gameplay::Components
