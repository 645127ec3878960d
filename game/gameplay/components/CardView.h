#pragma once
// What a friend's card and a rival's card share: a background with a selected and a deselected
// look, a tap that reports the card, and an icon with its name.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Tessarin::Corvantine::Gameplay::Components {

// Shows a name on its label and the icon by its asset name on an image with an initials label;
// an empty icon name hides the icon.
void ShowCardFace(engine::ui::Text* nameLabel, engine::ui::Image* icon, engine::ui::Text* initials,
                  const std::string& iconName, std::string_view name);

template <class Card>
class CardView : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::ui::Image> background;
    std::optional<engine::Color> selectedBackground;
    std::optional<engine::Color> deselectedBackground;

    std::function<void(Card&)> Clicked;

    // A missing background or look leaves the card as it is.
    void SetSelected(bool isSelected) {
        const std::optional<engine::Color>& look = isSelected ? selectedBackground : deselectedBackground;
        if (engine::ui::Image* image = background.Get(); image && look) image->color = *look;
    }
    void OnClick() {
        if (Clicked) Clicked(static_cast<Card&>(*this));
    }
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
