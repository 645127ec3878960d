/*
 * Fills a card's name, icon and initials from plain strings, where each widget may be null; the
 * initials appear when an icon is named but has no sprite to draw.
 */
#include "game/gameplay/components/CardView.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRegistry.h"
#include "game/gameplay/components/FriendCardView.h"

namespace Tessarin::Corvantine::Gameplay::Components {

void ShowCardFace(engine::ui::Text* nameLabel, engine::ui::Image* icon, engine::ui::Text* initials,
                  const std::string& iconName, std::string_view name) {
    if (nameLabel) nameLabel->text = std::string(name);
    const bool shown = !iconName.empty();
    const engine::render::Sprite* sprite = shown ? engine::render::SpriteRegistry::Find(iconName) : nullptr;
    if (icon) {
        icon->gameObject().SetActive(shown);
        icon->sprite = sprite;
        // Clears any tint so the picture shows in its own colours; without a sprite the image
        // keeps its colour.
        if (sprite) icon->color = engine::Color::White();
    }
    // Initials stand in for a picture that is not drawn.
    if (initials) initials->text = shown && !sprite ? FriendCardView::Initials(name) : std::string();
}

}  // namespace Tessarin::Corvantine::Gameplay::Components
