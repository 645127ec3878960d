/*
 * Ties a wardrobe cell to an item id, picture and "new" badge, then reports taps as an ItemClick
 * with that id; without a context from Setup, a tap does nothing.
 */
#include "game/gameplay/components/ItemWardrobe.h"

#include "game/gameplay/components/ItemEvents.h"

namespace Tessarin::Corvantine::Gameplay::Components {

void ItemWardrobe::Setup(Core::System::BaseContext* ctx, std::string id, const engine::render::Sprite* sprite,
                         bool isNew) {
    Bind(ctx, sprite);
    itemId = std::move(id);
    if (auto* badge = newIndicator.Get()) badge->SetActive(isNew);
}

void ItemWardrobe::ClickItem() {
    if (auto* ctx = context.Get()) ctx->Trigger(ItemClick(itemId));
}

}  // namespace Tessarin::Corvantine::Gameplay::Components
