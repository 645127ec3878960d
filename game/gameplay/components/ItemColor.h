#pragma once
// A colour cell: one hair colour of the palette.
#include "game/gameplay/components/ItemCell.h"

namespace Tessarin::Corvantine::Gameplay::Components {

class ItemColor : public ItemCell {
public:
    void Setup(Core::System::BaseContext* ctx, engine::Color color, const engine::render::Sprite* sprite);
    void ClickItem() override;  // ColorClick with the colour
    engine::Color ColorChoice() const { return colorChoice; }

private:
    engine::Color colorChoice;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
