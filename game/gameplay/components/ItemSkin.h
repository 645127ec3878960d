#pragma once
// A skin-tone cell: one skin name of the character skeleton.
#include "game/gameplay/components/ItemCell.h"

#include <string>

namespace Tessarin::Corvantine::Gameplay::Components {

class ItemSkin : public ItemCell {
public:
    void Setup(Core::System::BaseContext* ctx, std::string skinName, const engine::render::Sprite* sprite);
    void ClickItem() override;  // ItemClick with the skin name
    const std::string& SkinId() const { return skinId; }

private:
    std::string skinId;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
