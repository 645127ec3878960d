#pragma once
// A wardrobe cell: one owned item, with the "new" badge until the wardrobe has been left once.
#include "game/gameplay/components/ItemCell.h"

#include <string>

namespace Tessarin::Corvantine::Gameplay::Components {

class ItemWardrobe : public ItemCell {
public:
    engine::Ref<engine::GameObject> newIndicator;  // authored

    void Setup(Core::System::BaseContext* ctx, std::string itemId, const engine::render::Sprite* sprite, bool isNew);
    void ClickItem() override;  // ItemClick with the item id
    const std::string& ItemId() const { return itemId; }

private:
    std::string itemId;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
