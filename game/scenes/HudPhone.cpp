// The phone of the HUD: a handset over a dimmed screen, its home screen of apps and the
// settings panel.
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Canvas.h"
#include "game/gameplay/components/PhoneMenu.h"
#include "game/scenes/HudPrefab.h"
#include "game/scenes/SceneKit.h"

namespace Tessarin::Corvantine::Scenes::Hud {

using namespace engine;
using Gameplay::Components::PhoneMenu;

namespace {

constexpr Color Body{0.06f, 0.05f, 0.09f, 1};
// The two ends of the phone screen's gradient. ScreenBottom is also the settings panel's
// background, and its alpha of 1 keeps the apps underneath from showing through.
constexpr Color ScreenTop{0.28f, 0.16f, 0.42f, 1};
constexpr Color ScreenBottom{0.12f, 0.08f, 0.22f, 1};

// One row of the home screen: `name` becomes the tile's object name, while `label` is the text the
// player reads under it.
struct App {
    const char* name;
    const char* label;
    Color color;
    const render::Sprite* glyph;
};

using render::ShapeKind;
using render::SpriteRegistry;

// Hands out the address of the registry's own sprite. The pointer is kept for the whole run, so it
// relies on the registry leaving a defined sprite where it is.
const render::Sprite* Glyph(const std::string& name, std::vector<render::SpriteLayer> layers) {
    return &SpriteRegistry::Define(name, std::move(layers));
}

// The apps' pictures, drawn in white over their tiles.
struct Glyphs {
    const render::Sprite* social;
    const render::Sprite* live;
    const render::Sprite* friends;
    const render::Sprite* settings;
};

// Each layer's box is x, y, width and height as fractions of the glyph. The social head starts at
// 0.32 and is 0.36 wide, so it is centred on 0.5, and the shoulders begin at 0.52. The order of
// layers matters: the dark lens and the dark hub of the gear come after the white shapes they sit
// on.
Glyphs MakeGlyphs() {
    const Color w{1, 1, 1, 0.95f};
    return {
        Glyph("app_social", {{ShapeKind::Circle, {0.32f, 0.08f, 0.36f, 0.36f}, w},
                             {ShapeKind::RoundedRect, {0.16f, 0.52f, 0.68f, 0.40f}, w, w, 0.5f}}),
        Glyph("app_live", {{ShapeKind::RoundedRect, {0.06f, 0.22f, 0.62f, 0.56f}, w, w, 0.25f},
                           {ShapeKind::Circle, {0.22f, 0.36f, 0.28f, 0.28f}, Palette::Black25},
                           {ShapeKind::RoundedRect, {0.70f, 0.32f, 0.24f, 0.36f}, w, w, 0.3f}}),
        Glyph("app_friends", {{ShapeKind::Circle, {0.10f, 0.16f, 0.30f, 0.30f}, w},
                              {ShapeKind::Circle, {0.58f, 0.16f, 0.30f, 0.30f}, w},
                              {ShapeKind::RoundedRect, {0.00f, 0.54f, 0.48f, 0.34f}, w, w, 0.5f},
                              {ShapeKind::RoundedRect, {0.50f, 0.54f, 0.48f, 0.34f}, w, w, 0.5f}}),
        Glyph("app_settings", {{ShapeKind::RoundedRect, {0.40f, 0.00f, 0.20f, 1.00f}, w, w, 0.3f},
                               {ShapeKind::RoundedRect, {0.00f, 0.40f, 1.00f, 0.20f}, w, w, 0.3f},
                               {ShapeKind::Circle, {0.14f, 0.14f, 0.72f, 0.72f}, w},
                               {ShapeKind::Circle, {0.34f, 0.34f, 0.32f, 0.32f}, Palette::Black25}}),
    };
}

// An app icon: a rounded tile with a simple glyph and its name under it.
ui::Button& AddApp(GameObject& screen, const App& app, Vec2 position) {
    // The button's own text is left empty because the name goes under the tile as a separate
    // label.
    auto& button = AddButton(screen, app.name, "", app.color, position, {210, 210});
    button.gameObject().GetComponent<ui::Image>()->radius = 52;
    GameObject& glyph = AddDecoration(button.gameObject(), "Glyph", Color::White());
    AddRect(glyph).Anchor({0.5f, 0.5f}, {0, 0}, {96, 96});
    glyph.GetComponent<ui::Image>()->sprite = app.glyph;
    auto& name = AddLabel(button.gameObject(), "Name", app.label, 38);
    // Anchored to the tile's bottom edge with its centre 40 below it, so the text box spans from
    // 12 to 68 under the tile. It sticks out of the tile, and the spacing of the rows has to allow
    // for that.
    AddRect(name.gameObject()).Anchor({0.5f, 0}, {0, -40}, {260, 56});
    return button;
}

ui::Slider& AddVolume(GameObject& panel, const std::string& name, const std::string& label, float y) {
    auto& text = AddLabel(panel, name + "Label", label, 44);
    text.align = render::TextAlign::Left;
    // The label's box starts 30 above the bar's centre and the bar, 56 high, ends 28 above it, so
    // they stay 2 apart for any y.
    AddRect(text.gameObject()).Anchor({0.5f, 0.5f}, {0, y + 60}, {560, 60});
    auto& slider = AddBar(panel, name, Palette::White15, Palette::Pink, {0, y}, {560, 56});
    // A bar the player moves: a knob at the value shows it can be taken.
    slider.interactable = true;
    GameObject& knob = AddDecoration(slider.gameObject(), "Handle", Color::White(), render::ShapeKind::Circle);
    auto& knobRect = AddRect(knob);
    // Both anchors sit at x 1 while y runs from 0 to 1, so the knob stretches with the bar's
    // height. The size then adds to that: 56 + 20 = 76 high against 76 wide, which keeps the
    // circle round. A change of the bar's height needs the 20 adjusted as well.
    knobRect.anchorMin = {1, 0};
    knobRect.anchorMax = {1, 1};
    knobRect.sizeDelta = {76, 20};
    slider.handleRect = &knobRect;
    return slider;
}

// Builds the panel inside the phone's screen and stores the sliders, the version label and the
// panel itself in the menu, before the listeners that call back into it are attached.
void BuildSettings(PhoneMenu& phone, GameObject& screen) {
    GameObject& panel = AddPanel(screen, "Settings", ScreenBottom);
    phone.settingPanel = &panel;
    auto& title = AddLabel(panel, "Title", "Settings", 64);
    title.bold = true;
    AddRect(title.gameObject()).Anchor({0.5f, 1}, {0, -110}, {600, 90});
    phone.volumeBGM = &AddVolume(panel, "MusicVolume", "Music", 300);
    phone.volumeSfx = &AddVolume(panel, "EffectsVolume", "Effects", 120);
    auto& version = AddLabel(panel, "Version", "v", 36, Color{1, 1, 1, 0.6f});
    AddRect(version.gameObject()).Anchor({0.5f, 0.5f}, {0, -30}, {560, 56});
    phone.version = &version;
    auto& rate = AddButton(panel, "RateUs", "Rate us", Palette::White18, {0, -160}, {460, 100});
    auto& privacy = AddButton(panel, "PrivacyPolicy", "Privacy policy", Palette::White18, {0, -290}, {460, 100});
    auto& close = AddButton(panel, "SettingsBack", "Back", Palette::Pink, {0, -470}, {460, 110});
    auto* p = &phone;
    // The new value is dropped on purpose of the signature: the menu holds both sliders, so the
    // call only has to say which one moved.
    phone.volumeBGM->onValueChanged.push_back([p](float) { p->OnBGMValueChanged(); });
    phone.volumeSfx->onValueChanged.push_back([p](float) { p->OnSfxValueChanged(); });
    rate.AddListener([p] { p->ClickRateUs(); });
    privacy.AddListener([p] { p->ClickPrivacyPolicy(); });
    // The same method opens and closes the panel: the gear and the Settings app pass true, this
    // button passes false.
    close.AddListener([p] { p->ClickSetting(false); });
}

}  // namespace

PhoneMenu& BuildPhone(GameObject& canvas) {
    // The whole screen dims and takes the touches while the phone is up.
    GameObject& root = AddPanel(canvas, "Phone", Palette::Black60);
    // The menu sits on the outermost object, so the dimmed backdrop, the handset and everything in
    // it are children of the object that carries it.
    auto& phone = root.AddComponent<PhoneMenu>();
    GameObject& body = AddPanel(root, "Handset", Body, render::ShapeKind::RoundedRect, 90);
    AddRect(body).Anchor({0.5f, 0.5f}, {0, 20}, {780, 1480});
    GameObject& screen = AddPanel(body, "PhoneScreen", ScreenTop, render::ShapeKind::Gradient);
    auto& screenImage = *screen.GetComponent<ui::Image>();
    screenImage.color2 = ScreenBottom;
    AddRect(screen).Stretch(30, 150, 30, 90);

    auto& clock = AddLabel(screen, "Clock", "9:41", 38);
    clock.bold = true;
    clock.align = render::TextAlign::Left;
    AddRect(clock.gameObject()).Anchor({0, 1}, {150, -50}, {220, 60});
    // Made on the first call and shared by every later one, so building the HUD for another scene
    // reuses the sprites instead of defining them again.
    static const Glyphs glyphs = MakeGlyphs();
    auto& gear = AddRoundButton(screen, "PhoneSettings", Palette::White20, {1, 1}, {-70, -52}, 76);
    GameObject& gearIcon = AddDecoration(gear.gameObject(), "Icon", Color::White());
    AddRect(gearIcon).Anchor({0.5f, 0.5f}, {0, 0}, {46, 46});
    gearIcon.GetComponent<ui::Image>()->sprite = glyphs.settings;

    // The order is a contract: the same index picks the cell below, the entry in appButtons and
    // the listener at the end. An app put in the middle would shift the clicks of those after it,
    // and the loop's count of 4 has to match both arrays.
    const App apps[] = {
        {"AppSocial", "Social", Palette::Pink, glyphs.social},
        {"AppLive", "Live", Color{0.95f, 0.30f, 0.30f, 1}, glyphs.live},
        {"AppFriends", "Friends", Color{0.30f, 0.65f, 0.95f, 1}, glyphs.friends},
        {"AppSettings", "Settings", Color{0.45f, 0.45f, 0.55f, 1}, glyphs.settings},
    };
    // Rows are 320 apart. The upper tiles end at y 285 and their names at 217, while the lower
    // tiles begin at 175, so 42 stays free between a name and the tile below it.
    const Vec2 cells[] = {{-150, 390}, {150, 390}, {-150, 70}, {150, 70}};
    std::vector<ui::Button*> buttons;
    for (int i = 0; i < 4; ++i) {
        buttons.push_back(&AddApp(screen, apps[i], cells[i]));
        phone.appButtons.emplace_back(&buttons.back()->gameObject());
    }
    // Social and Live also get handles of their own, one as an object and one as a button, as the
    // menu's fields ask.
    phone.socMedApp = &buttons[0]->gameObject();
    phone.liveApp = buttons[1];

    // A child of the handset, not of the screen, so it stays apart from the settings panel, which
    // is built inside the screen.
    auto& close = AddButton(body, "PhoneClose", "Close", Palette::Pink, {0, 0}, {360, 100});
    AddRect(close.gameObject()).Anchor({0.5f, 0}, {0, 75}, {360, 100});

    // Called after the clock, gear and apps so that the panel is a later sibling and covers them
    // when it is shown.
    BuildSettings(phone, screen);

    auto* p = &phone;
    buttons[0]->AddListener([p] { p->OpenProfile(); });
    buttons[1]->AddListener([p] { p->OpenLive(); });
    buttons[2]->AddListener([p] { p->OpenFriendList(); });
    buttons[3]->AddListener([p] { p->ClickSetting(true); });
    gear.AddListener([p] { p->ClickSetting(true); });
    close.AddListener([p] { p->ShowPhoneMenu(false); });
    return phone;
}

}  // namespace Tessarin::Corvantine::Scenes::Hud
