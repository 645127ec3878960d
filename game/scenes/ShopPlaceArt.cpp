#include "game/scenes/ShopPlaceArt.h"

#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/UIBuilder.h"
#include "game/gameplay/components/NPCharacter.h"
#include "game/gameplay/components/RivalCharacter.h"
#include "game/scenes/LookSprites.h"

namespace Tessarin::Corvantine::Scenes::ShopArt {

// As she stands at home.
const CharacterLook& MayaLook() {
    static const CharacterLook look{"skin_brown",
                                    {{"hair_front", "hair_curly_puff_front"},
                                     {"hair_back", "hair_curly_puff_back"},
                                     {"top", "shirt_mint_hoodie"},
                                     {"sleeve_left", "shirt_mint_hoodie_sleeve_l"},
                                     {"sleeve_right", "shirt_mint_hoodie_sleeve_r"},
                                     {"bottom", "trousers_blue_jeans"},
                                     {"shoe_left", "shoes_white_sneakers_l"},
                                     {"shoe_right", "shoes_white_sneakers_r"}}};
    return look;
}

const CharacterLook& ReinaLook() {
    static const CharacterLook look{"skin_light",
                                    {{"hair_front", "hair_sleek_ponytail_front"},
                                     {"hair_back", "hair_sleek_ponytail_back"},
                                     {"top", ""},
                                     {"bottom", ""},
                                     {"sleeve_left", ""},
                                     {"sleeve_right", ""},
                                     {"dress", "dress_red_evening"},
                                     {"shoe_left", "shoes_black_heels_l"},
                                     {"shoe_right", "shoes_black_heels_r"},
                                     {"glasses", "glasses_cat_eye_shades"},
                                     {"bag", "bag_leather_clutch"}}};
    return look;
}

namespace {
void TintHair(engine::skeleton::SkeletonAnimation* anim, engine::Color color) {
    if (!anim || !anim->HasSkeleton()) return;
    for (const char* slot : {"hair_front", "hair_back"})
        if (auto* s = anim->FindSlot(slot)) s->color = color;
}
}  // namespace

Gameplay::Components::NPCharacter& AddMaya(PlaceKit& kit, engine::Vec2 position, float talkOffset) {
    auto& maya = AddFriend(kit, "Maya", "Maya", "maya", position, MayaLook(), talkOffset);
    TintHair(maya.anim.Get(), engine::Color{0.16f, 0.10f, 0.08f, 1});
    return maya;
}

Gameplay::Components::RivalCharacter& AddReina(PlaceKit& kit, engine::Vec2 position) {
    auto& reina = AddRival(kit, "Reina", "reina", position, ReinaLook());
    TintHair(reina.anim.Get(), engine::Color{0.92f, 0.78f, 0.45f, 1});
    return reina;
}

// The tutorial's pointing hand under the HUD's back button, fingertip up at it: a hint, not a
// button of its own, so it takes no taps.
engine::GameObject& BackPointer(engine::GameObject& hudTop) {
    DefineLookSprites();
    engine::GameObject& hand = engine::ui::AddPanel(hudTop, "PointBack", engine::Color::White());
    engine::ui::AddRect(hand).Anchor({0, 1}, {90, -335}, {96, 120}, {0.5f, 1});
    auto* image = hand.GetComponent<engine::ui::Image>();
    image->sprite = engine::render::SpriteRegistry::Find(PointerSprite);
    image->raycastTarget = false;
    hand.SetActive(false);
    return hand;
}

}  // namespace Tessarin::Corvantine::Scenes::ShopArt
