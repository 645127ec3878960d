/*
 * Keeps one skin name with the cell and, on a tap, sends it as an ItemClick on the bound context;
 * without a context nothing is sent.
 */
#include "game/gameplay/components/ItemSkin.h"

#include "game/gameplay/components/ItemEvents.h"

namespace Tessarin::Corvantine::Gameplay::Components {

void ItemSkin::Setup(Core::System::BaseContext* ctx, std::string skinName, const engine::render::Sprite* sprite) {
    Bind(ctx, sprite);
    skinId = std::move(skinName);
}

void ItemSkin::ClickItem() {
    if (auto* ctx = context.Get()) ctx->Trigger(ItemClick(skinId));
}

}  // namespace Tessarin::Corvantine::Gameplay::Components
