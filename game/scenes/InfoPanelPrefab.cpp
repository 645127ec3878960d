/*
 * Builds the card that shows a place's title and four stat effects, and connects it to an
 * Apartment service. BuildInfoPanel only lays out the widgets and returns references to them; the
 * value labels start empty for the owner to fill. AddApartment then creates the service, wires it
 * to those widgets and lists it with the place's context.
 */
#include "game/scenes/InfoPanelPrefab.h"

#include "game/gameplay/services/Apartment.h"
#include "game/scenes/PlaceKit.h"
#include "game/scenes/SceneKit.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;

InfoPanelParts BuildInfoPanel(GameObject& top, const std::string& description) {
    // Under the right end of the story banner, whose rows run beside the back button.
    auto& open = AddButton(top, "InfoButton", "i", Palette::Plum, {0, 0}, {120, 120});
    AddRect(open.gameObject()).Anchor({1, 1}, {-90, -510}, {120, 120});
    GameObject& panel = AddPanel(top, "InfoPanel", Palette::Card, render::ShapeKind::RoundedRect, 40);
    // The card's top edge lies 450 below the strip's top, level with the button's, and it spans
    // the button's width, so the open card covers the button that opened it.
    AddRect(panel).Anchor({1, 1}, {-280, -660}, {520, 420});
    auto label = [&](const std::string& name, const std::string& text, Vec2 at, Vec2 box) -> ui::Text& {
        auto& t = AddLabel(panel, name, text, 38);
        AddRect(t.gameObject()).Anchor({0.5f, 1}, at, box);
        return t;
    };
    auto& title = label("Title", "", {0, -50}, {480, 60});
    title.bold = true;
    const char* names[] = {"Followers", "Charm", "Beauty", "Talent"};
    ui::Text* values[4] = {};
    for (int i = 0; i < 4; ++i) {
        // Rows are 62 apart and 56 high: -120, -182, -244 and -306, all within the card's height
        // of 420.
        const float y = -120 - i * 62.0f;
        label(std::string(names[i]) + "Caption", names[i], {-90, y}, {260, 56}).align = render::TextAlign::Left;
        values[i] = &label(std::string(names[i]) + "Value", "", {150, y}, {160, 56});
    }
    // Hangs 15 below the card's bottom edge. Being a child of the card, it disappears whenever the
    // card is hidden.
    GameObject& desc = AddPanel(panel, "DescPanel", Color{0.12f, 0.09f, 0.2f, 1}, render::ShapeKind::RoundedRect, 30);
    AddRect(desc).Anchor({0.5f, 0}, {0, -90}, {500, 150});
    auto& descText = AddLabel(desc, "Text", description, 32);
    AddRect(descText.gameObject()).Anchor({0.5f, 0.5f}, {0, 0}, {470, 130});
    auto& close = AddButton(panel, "CloseInfo", "x", Palette::Pink, {0, 0}, {80, 80});
    AddRect(close.gameObject()).Anchor({1, 1}, {-40, -40}, {80, 80});
    auto& more = AddButton(panel, "MoreInfo", "?", Palette::Plum, {0, 0}, {80, 80});
    AddRect(more.gameObject()).Anchor({0, 1}, {40, -40}, {80, 80});
    // The fields are filled by position, and the last four follow the order of the names array.
    // They share one type, so a swapped pair would still compile and show values under the wrong
    // captions.
    return {open, close, more, panel, desc, title, *values[0], *values[1], *values[2], *values[3]};
}

Gameplay::Services::Apartment& AddApartment(PlaceKit& kit, const std::string& description) {
    GameObject& top = AddBannerRoom(kit.canvas, "InfoRoom");
    const InfoPanelParts parts = BuildInfoPanel(top, description);
    auto& info = kit.context.gameObject()
                     .scene()
                     .CreateObject("Apartment", &kit.context.gameObject())
                     .AddComponent<Gameplay::Services::Apartment>();
    WireInfoPanel(parts, info);
    kit.context.services.emplace_back(&info);
    return info;
}

}  // namespace Tessarin::Corvantine::Scenes
