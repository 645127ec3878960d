/*
 * Builds the cards, portraits and heart meters of the friend list out of plain game objects. Both
 * kinds of card start in AddCardHead, which makes the background, portrait and name and returns
 * references to them. AddFriendCard and AddRivalCard then hand those pieces to a view component,
 * together with the colours for the selected and deselected states, and MakeTappable routes the
 * card's clicks to that view's OnClick. The card texts start empty here, so the view's pointers
 * are the way names and initials get in.
 */
#include "game/scenes/FriendWidgets.h"

#include "engine/render/SpriteRegistry.h"
#include "engine/ui/LayoutGroup.h"
#include "game/scenes/SceneKit.h"

#include <array>

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using Gameplay::Components::FriendCardView;
using Gameplay::Components::RivalCardView;

namespace {
constexpr Color CardSelectedLook{0.95f, 0.36f, 0.62f, 0.55f};

// The size goes in twice, as the rect's own size and as the layout element's preferred size.
// Change both together, or a card inside a layout group could differ from one placed by hand.
ui::Image& AddCardBackground(GameObject& card, Vec2 size) {
    AddRect(card).sizeDelta = size;
    auto& image = card.AddComponent<ui::Image>();
    image.shape = render::ShapeKind::RoundedRect;
    image.radius = 32;
    image.color = Palette::White10;
    auto& element = card.AddComponent<ui::LayoutElement>();
    element.preferredWidth = size.x;
    element.preferredHeight = size.y;
    return image;
}

// The whole card is its button; the card's own look shows selection, so no tint.
template <class Card>
void MakeTappable(GameObject& go, Card& card) {
    auto& button = go.AddComponent<ui::Button>();
    // The listener keeps a Ref and asks it for the card on each click, so a click that finds no
    // card does nothing.
    Ref<Card> self(&card);
    button.AddListener([self] {
        if (Card* c = self.Get()) c->OnClick();
    });
}
}  // namespace

Color ActorColor(Core::Data::Actor actor) {
    // Rows are picked by the actor's numeric value, so their order has to follow the Actor enum.
    static constexpr std::array<Color, 10> colors{{
        {0.55f, 0.55f, 0.60f, 1},
        {0.55f, 0.55f, 0.60f, 1},
        {0.93f, 0.55f, 0.35f, 1},
        {0.35f, 0.62f, 0.90f, 1},
        {0.45f, 0.78f, 0.55f, 1},
        {0.80f, 0.40f, 0.45f, 1},
        {0.95f, 0.75f, 0.35f, 1},
        {0.72f, 0.42f, 0.85f, 1},
        {0.40f, 0.80f, 0.80f, 1},
        {0.90f, 0.50f, 0.70f, 1},
    }};
    const auto index = static_cast<size_t>(actor);
    // A value past the table gets the grey of row 0. A negative one would too, since the cast to
    // size_t turns it into a huge index.
    return index < colors.size() ? colors[index] : colors[0];
}

UI::RelationshipMeterView& AddHeartMeter(GameObject& parent, Vec2 position, float heartSize,
                                         std::shared_ptr<const Core::Data::SO::Rules> rules) {
    // With a heart size of 40 the gap is 10 and the row is 5 * 40 + 4 * 10 = 240 wide.
    const float gap = heartSize * 0.25f;
    const float width = 5 * heartSize + 4 * gap;
    GameObject& root = AddBox(parent, "RelationshipMeter", position, {width, heartSize});
    for (int i = 0; i < 5; ++i) {
        GameObject& back = AddDecoration(root, "Heart" + std::to_string(i), Color::White(), render::ShapeKind::Circle);
        // Centres run outward from the middle of the row: for size 40 they fall at -100, -50, 0,
        // 50 and 100, so the row stays centred on its position.
        AddRect(back).Anchor({0.5f, 0.5f}, {-width / 2 + heartSize / 2 + i * (heartSize + gap), 0},
                             {heartSize, heartSize});
        AddDecoration(back, "Fill", Color::White(), render::ShapeKind::Circle);
    }
    // Rules first: the meter binds its hearts when it is created.
    auto& meter = root.AddComponent<UI::RelationshipMeterView>();
    meter.rules = std::move(rules);
    return meter;
}

GameObject& AddPortrait(GameObject& parent, const std::string& name, Core::Data::Actor actor, Vec2 position, float size,
                        const std::string& icon) {
    GameObject& portrait = AddDecoration(parent, name, ActorColor(actor), render::ShapeKind::Circle);
    AddRect(portrait).Anchor({0.5f, 0.5f}, position, {size, size});
    auto& image = *portrait.GetComponent<ui::Image>();
    // An empty name skips the lookup, and a name the registry doesn't know gives null; both go on
    // to the initials. When a picture is found, white replaces the actor's colour so that it isn't
    // tinted.
    if (const auto* sprite = icon.empty() ? nullptr : render::SpriteRegistry::Find(icon)) {
        image.sprite = sprite;
        image.color = Color::White();
        return portrait;
    }
    const std::string actorName(Core::Data::ActorNames[static_cast<size_t>(actor)]);
    auto& initials = AddLabel(portrait, "Initials",
                              FriendCardView::Initials(FriendCardView::HumanizePascalCase(actorName)), size * 0.36f);
    initials.bold = true;
    return portrait;
}

namespace {

// What a friend's and a rival's card share: the background, a round portrait with initials and
// the name beside it.
struct CardHead {
    // References to pieces that live in the scene, so this struct can be a short-lived local while
    // the card is wired up.
    GameObject& go;
    ui::Image& background;
    ui::Image& icon;
    ui::Text& initials;
    ui::Text& name;
};

// nameY is the one difference in layout: 0 centres a rival's name, while 32 lifts a friend's to
// make room for the hearts below.
CardHead AddCardHead(GameObject& parent, const std::string& objectName, float nameY) {
    GameObject& go = parent.scene().CreateObject(objectName, &parent);
    auto& background = AddCardBackground(go, {470, 170});
    GameObject& icon = AddDecoration(go, "Icon", Palette::White25, render::ShapeKind::Circle);
    // On a card 470 wide, the portrait covers x from -220 to -100 and the name from -75 to 215,
    // which leaves 25 between them.
    AddRect(icon).Anchor({0.5f, 0.5f}, {-160, 0}, {120, 120});
    auto& iconImage = *icon.GetComponent<ui::Image>();
    auto& initials = AddLabel(icon, "Initials", "", 44);
    initials.bold = true;
    auto& name = AddLabel(go, "Name", "", 42);
    name.bold = true;
    name.align = render::TextAlign::Left;
    name.wrap = false;
    AddRect(name.gameObject()).Anchor({0.5f, 0.5f}, {70, nameY}, {290, 60});
    return {go, background, iconImage, initials, name};
}

}  // namespace

FriendCardView& AddFriendCard(GameObject& parent, std::shared_ptr<const Core::Data::SO::Rules> rules) {
    CardHead head = AddCardHead(parent, "FriendCard", 32);
    GameObject& go = head.go;
    // The hearts reach from y -54 to -14 and the name's box starts at 2, so a larger heart size or
    // a lower name would soon make them touch.
    auto& meter = AddHeartMeter(go, {60, -34}, 40, std::move(rules));

    auto& card = go.AddComponent<FriendCardView>();
    card.npcIcon = &head.icon;
    card.npcIconLabel = &head.initials;
    card.npcName = &head.name;
    card.relationshipMeter = &meter;
    card.background = &head.background;
    card.selectedBackground = CardSelectedLook;
    // The same colour AddCardBackground starts with, so a card that was never selected looks like
    // one that was deselected.
    card.deselectedBackground = Palette::White10;
    MakeTappable(go, card);
    return card;
}

RivalCardView& AddRivalCard(GameObject& parent) {
    CardHead head = AddCardHead(parent, "RivalCard", 0);
    GameObject& go = head.go;

    auto& card = go.AddComponent<RivalCardView>();
    card.rivalIcon = &head.icon;
    card.rivalIconLabel = &head.initials;
    card.rivalName = &head.name;
    card.background = &head.background;
    card.selectedBackground = CardSelectedLook;
    card.deselectedBackground = Palette::White10;
    MakeTappable(go, card);
    return card;
}

}  // namespace Tessarin::Corvantine::Scenes
