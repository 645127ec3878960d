#pragma once
// A rival's card on the friend list: icon, name and selected look; rivals have no meter.
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "game/core/data/so/Rival.h"
#include "game/gameplay/components/CardView.h"

#include <memory>
#include <string>

namespace Tessarin::Corvantine::Gameplay::Components {

class RivalCardView : public CardView<RivalCardView> {
public:
    // Authored.
    engine::Ref<engine::ui::Image> rivalIcon;
    engine::Ref<engine::ui::Text> rivalIconLabel;  // the portrait's initials until portraits are drawn
    engine::Ref<engine::ui::Text> rivalName;

    const std::string& RivalId() const { return rivalId; }
    const std::shared_ptr<const Core::Data::SO::Rival>& RivalData() const { return rivalData; }

    void Init(std::shared_ptr<const Core::Data::SO::Rival> rival);

private:
    std::string rivalId;
    std::shared_ptr<const Core::Data::SO::Rival> rivalData;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
