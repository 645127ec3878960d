/*
 * Keeps one colour with the cell and, on a tap, sends it as a ColorClick on the bound context;
 * without a context the tap does nothing.
 */
#include "game/gameplay/components/ItemColor.h"

#include "game/gameplay/components/ItemEvents.h"

namespace Tessarin::Corvantine::Gameplay::Components {

void ItemColor::Setup(Core::System::BaseContext* ctx, engine::Color color, const engine::render::Sprite* sprite) {
    Bind(ctx, sprite);
    colorChoice = color;
}

void ItemColor::ClickItem() {
    if (auto* ctx = context.Get()) ctx->Trigger(ColorClick(colorChoice));
}

}  // namespace Tessarin::Corvantine::Gameplay::Components
