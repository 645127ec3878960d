#include "game/scenes/ShopPlaceArt.h"

#include "engine/render/SpriteRegistry.h"
#include "engine/ui/UIBuilder.h"
#include "game/gameplay/components/NPCharacter.h"
#include "game/gameplay/components/RivalCharacter.h"
#include "game/scenes/LookSprites.h"

namespace Tessarin::Corvantine::Scenes::ShopArt {

Gameplay::Components::NPCharacter& AddMaya(PlaceKit& kit, engine::Vec2 position, float talkOffset) {
    return AddFriend(kit, "Maya", "Maya", "maya", position, talkOffset);
}

Gameplay::Components::RivalCharacter& AddReina(PlaceKit& kit, engine::Vec2 position) {
    return AddRival(kit, "Reina", "reina", position);
}

// The tutorial's pointing hand under the HUD's back button, fingertip up at it: a hint, not a
// button of its own, so it takes no taps.
engine::GameObject& BackPointer(engine::GameObject& hudTop) {
    DefineLookSprites(hudTop.scene().name());
    engine::GameObject& hand = engine::ui::AddDecoration(hudTop, "PointBack", engine::Color::White());
    engine::ui::AddRect(hand).Anchor({0, 1}, {90, -335}, {96, 120}, {0.5f, 1});
    auto* image = hand.GetComponent<engine::ui::Image>();
    image->sprite = engine::render::SpriteRegistry::Find(PointerSprite);
    hand.SetActive(false);
    return hand;
}

}  // namespace Tessarin::Corvantine::Scenes::ShopArt
