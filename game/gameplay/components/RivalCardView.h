#pragma once
// A rival's card on the friend list: icon, name and selected look; rivals have no meter.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "game/core/data/so/Rival.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace Tessarin::Corvantine::Gameplay::Components {

class RivalCardView : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::ui::Image> rivalIcon;
    engine::Ref<engine::ui::Text> rivalIconLabel;  // the portrait's initials until portraits are drawn
    engine::Ref<engine::ui::Text> rivalName;
    engine::Ref<engine::ui::Image> background;
    std::optional<engine::Color> selectedBackground;
    std::optional<engine::Color> deselectedBackground;

    std::function<void(RivalCardView&)> Clicked;

    const std::string& RivalId() const { return rivalId; }
    const std::shared_ptr<const Core::Data::SO::Rival>& RivalData() const { return rivalData; }

    void Init(std::shared_ptr<const Core::Data::SO::Rival> rival);
    void SetSelected(bool isSelected);
    void OnClick();

private:
    std::string rivalId;
    std::shared_ptr<const Core::Data::SO::Rival> rivalData;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
