#include "game/scenes/ShopPlaceArt.h"

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/ui/UIBuilder.h"
#include "game/gameplay/components/NPCharacter.h"
#include "game/gameplay/components/RivalCharacter.h"

namespace Tessarin::Corvantine::Scenes::ShopArt {

Gameplay::Components::NPCharacter& AddMaya(PlaceKit& kit, engine::Vec2 position, float talkOffset) {
    return AddFriend(kit, "Maya", "Maya", "maya", position, talkOffset);
}

Gameplay::Components::RivalCharacter& AddReina(PlaceKit& kit, engine::Vec2 position) {
    return AddRival(kit, "Reina", "reina", position);
}

engine::GameObject& BackPointer(engine::GameObject& hudTop) {
    engine::GameObject& arrow = engine::ui::AddPanel(hudTop, "PointBack", Gold, engine::render::ShapeKind::RoundedRect, 30);
    engine::ui::AddRect(arrow).Anchor({0, 1}, {260, -270}, {170, 90});
    auto& label = engine::ui::AddLabel(arrow, "Label", "< out", 44, Ink);
    label.bold = true;
    engine::ui::AddRect(label.gameObject()).Stretch();
    arrow.SetActive(false);
    return arrow;
}

}  // namespace Tessarin::Corvantine::Scenes::ShopArt
