/*
 * Builds the introduction scene, where the player types a name and then shapes a character.
 * BuildIntro creates the Introduction context first, and the helpers fill its fields with cameras,
 * widgets and wardrobe choices as they go. The name panel reports to Introduction, while the tabs,
 * dialogs and save button report to CharacterUI, which Introduction also holds. Sprites must be
 * defined before the tabs look them up, and the avatar must exist before its clothes database can
 * be offered.
 */
#include "game/scenes/IntroScene.h"

#include "engine/core/Log.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/InputField.h"
#include "engine/ui/LayoutGroup.h"
#include "game/core/data/so/wardrobe/ClothesDB.h"
#include "game/core/data/so/wardrobe/GameColors.h"
#include "game/gameplay/contexts/Introduction.h"
#include "game/gameplay/services/CharacterUI.h"
#include "game/scenes/ItemCells.h"
#include "game/scenes/LookSprites.h"
#include "game/scenes/PlayerAvatar.h"
#include "game/scenes/SceneData.h"
#include "game/scenes/SceneKit.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using namespace Palette;
using Core::Data::InventoryType;
using Gameplay::Components::CharacterTab;
using Gameplay::Contexts::Introduction;
using Gameplay::Services::CharacterUI;
using Gameplay::Services::CharTabType;

namespace {
constexpr Vec3 AvatarFeet{0, -2.6f, 0};

// Camera 0 frames the whole character under the name panel; the tabs frame the upper body, the
// hair camera high enough for the tallest style.
void AddCameras(Scene& scene, Introduction& intro) {
    // The order here becomes the camera index, so the name shot must stay first. A smaller size is
    // a closer shot: 4.2 takes in the whole body, 1.56 only the area around the eyes.
    const struct {
        const char* name;
        Vec2 position;
        float size;
    } shots[] = {{"NameCamera", {0, 0.9f}, 4.2f},
                 {"FaceCamera", {0, -0.4f}, 1.9f},
                 {"HairCamera", {0, -0.62f}, 2.3f},
                 {"EyesCamera", {0, -0.16f}, 1.56f}};
    for (const auto& shot : shots) {
        render::Camera& cam = AddCamera(scene, shot.size, Night);
        cam.gameObject().SetName(shot.name);
        cam.transform().SetLocalPosition({shot.position.x, shot.position.y, -10});
        intro.kameras.emplace_back(&cam);
    }
    // The scene starts on the name shot. The table above is never empty, so there is always a
    // first camera.
    intro.kamera = intro.kameras.front();
}

ui::Text& AddText(GameObject& parent, const std::string& name, const std::string& text, float size, Vec2 pos, Vec2 box,
                  Color color = Color::White()) {
    auto& label = AddLabel(parent, name, text, size, color);
    AddRect(label.gameObject()).Anchor({0.5f, 0.5f}, pos, box);
    return label;
}

void BuildNamePanel(GameObject& canvas, Introduction& intro) {
    GameObject& panel = AddPanel(canvas, "NamePanel", Card.WithAlpha(0.95f), render::ShapeKind::RoundedRect, 48);
    // Hung from the top edge: the centre is 400 down and the height 620, so the panel covers 90 to
    // 710 below the top.
    AddRect(panel).Anchor({0.5f, 1}, {0, -400}, {960, 620});
    auto& title = AddText(panel, "NameTitle", "What's your name?", 64, {0, 220}, {880, 100});
    title.bold = true;
    AddText(panel, "NameHint", "This is how the city will know you.", 38, {0, 140}, {880, 60}, White75);

    GameObject& fieldObject = AddPanel(panel, "NameField", White12, render::ShapeKind::RoundedRect, 30);
    AddRect(fieldObject).Anchor({0.5f, 0.5f}, {0, 30}, {800, 130});
    auto& field = fieldObject.AddComponent<ui::InputField>();
    auto& text = AddText(fieldObject, "NameText", "", 56, {0, 0}, {740, 120});
    auto& placeholder = AddText(fieldObject, "NamePlaceholder", "Your name", 56, {0, 0}, {740, 120}, White35);
    field.textComponent = &text;
    field.placeholder = &placeholder;
    field.characterLimit = 24;  // room to type past the limit and read why it is refused
    intro.inputName = &field;

    // Empty until there is something to report. It fits between the field, which ends at -35, and
    // the button, which starts at -135.
    intro.validation = &AddText(panel, "Validation", "", 36, {0, -75}, {880, 60}, Color{1, 0.55f, 0.6f, 1});
    auto& submit = AddButton(panel, "SubmitName", "Next", Pink, {0, -200}, {440, 130});
    intro.submitButton = &submit;
    intro.panelName = &panel;

    // The listeners hold a plain pointer with no check, so the context must outlive the field and
    // the button. Edits, the field's own submit and the Next button each reach a different method.
    Introduction* self = &intro;
    field.onValueChanged.push_back([self](const std::string& t) { self->OnValueChanged(t); });
    field.onSubmit.push_back([self](const std::string& t) { self->OnEnter(t); });
    submit.AddListener([self] { self->SubmitName(); });
}

CharacterTab& AddCharacterTab(GameObject& bar, CharacterUI& ui, const std::string& label, CharTabType tab, float x,
                              const std::string& colorCaption, const std::string& itemCaption) {
    auto& button = AddButton(bar, "Tab" + label, label, Color::White(), {x, 0}, {300, 100});
    // The button's text is a child found by name. The lookup is checked, so a button without that
    // child would simply keep its default size.
    if (auto* text = button.gameObject().Find("Label")) text->GetComponent<ui::Text>()->fontSize = 40;
    auto& t = button.gameObject().AddComponent<CharacterTab>();
    t.currentTab = tab;
    // Both lookups go by name and rely on DefineLookSprites having run, which BuildIntro does
    // before anything else.
    t.tabIcon = render::SpriteRegistry::Find(TabSprite);
    t.selectedTabIcon = render::SpriteRegistry::Find(TabSelectedSprite);
    t.labelColor = colorCaption;
    t.labelItems = itemCaption;
    // A checked reference instead of a plain pointer: if the screen is gone when the tab fires,
    // the tap does nothing.
    Ref<CharacterUI> screen(&ui);
    t.onTabSelected = [screen](CharTabType value) {
        if (CharacterUI* s = screen.Get()) s->SetTab(value);
    };
    return t;
}

// Leaves the strip under the body text free, since the body ends at -70. Callers place their
// buttons there at y -200 and decide whether there are one or two.
GameObject& AddDialog(GameObject& root, const std::string& name, const std::string& title, const std::string& body) {
    GameObject& panel = AddPanel(root, name, Card, render::ShapeKind::RoundedRect, 48);
    AddRect(panel).Anchor({0.5f, 0.5f}, {0, 100}, {900, 620});
    auto& heading = AddText(panel, "Title", title, 60, {0, 200}, {820, 100});
    heading.bold = true;
    AddText(panel, "Body", body, 42, {0, 40}, {800, 220}, White75);
    return panel;
}

// Builds the creation sheet and its dialogs and stores each part in the CharacterUI. The colour
// row and item grid are left empty here; the screen gets functions that make their cells.
void BuildCharacterScreen(Scene& scene, GameObject& canvas, Introduction& intro, CharacterUI& ui) {
    GameObject& sheet = AddPanel(canvas, "CreationSheet", Card, render::ShapeKind::RoundedRect, 56);
    // Tall enough for two full rows of items under the colours.
    AddRect(sheet).Anchor({0.5f, 0}, {0, 500}, {1040, 1020});  // runs off the bottom edge over the legs

    GameObject& bar = AddBox(sheet, "Tabs", {0, 410}, {960, 110});
    // Tabs are 300 wide and 320 apart, so the three take 940 of the bar's 960.
    ui.tabs = {&AddCharacterTab(bar, ui, "Face", CharTabType::Face, -320, "Skin tone", "Face shape"),
               &AddCharacterTab(bar, ui, "Hair", CharTabType::Hair, 0, "Hair colour", "Hair style"),
               &AddCharacterTab(bar, ui, "Eyes", CharTabType::Eyes, 320, "", "Eyewear")};
    GameObject& hand = AddDecoration(bar, "Pointer", Color::White());
    AddRect(hand).Anchor({0.5f, 0.5f}, {0, -90}, {110, 110});
    hand.GetComponent<ui::Image>()->sprite = render::SpriteRegistry::Find(PointerSprite);
    ui.pointer = &hand;

    auto& colorCaption = AddText(sheet, "ColorCaption", "", 38, {-270, 305}, {420, 60}, White75);
    colorCaption.align = render::TextAlign::Left;
    ui.labelColor = &colorCaption;
    GameObject& colors = AddBox(sheet, "ColorRow", {0, 215}, {960, 140});
    auto& row = colors.AddComponent<ui::HorizontalLayoutGroup>();
    row.spacing = 24;
    row.childAlignment = ui::TextAnchor::MiddleCenter;
    ui.rootColor = &colors;

    auto& itemCaption = AddText(sheet, "ItemCaption", "", 38, {-270, 110}, {420, 60}, White75);
    itemCaption.align = render::TextAlign::Left;
    ui.labelItems = &itemCaption;
    GameObject& items = AddBox(sheet, "ItemGrid", {0, -200}, {960, 520});
    auto& grid = items.AddComponent<ui::GridLayoutGroup>();
    grid.cellSize = WardrobeCellSize;
    grid.spacing = {20, 20};
    grid.childAlignment = ui::TextAnchor::UpperCenter;
    // Always four columns, with new rows added below. Three gaps of 20 leave 900 of the 960, so a
    // cell wider than 225 would push the row past the box.
    grid.constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 4;
    ui.rootItems = &items;

    auto& save = AddButton(canvas, "SaveButton", "Save", Pink, {0, 0}, {260, 110});
    AddRect(save.gameObject()).Anchor({1, 1}, {-170, -110}, {260, 110});
    ui.saveButton = &save.gameObject();

    // These functions stand in for prefabs: each adds one cell under the given parent. The written
    // return type is needed, because a deduced one would drop the reference and return a copy
    // instead of the component in the scene.
    ui.prefabFace = [](GameObject& parent, const std::string& name) -> Gameplay::Components::ItemWardrobe& {
        return AddWardrobeCell(parent, name);
    };
    ui.prefabHairColor = [](GameObject& parent, const std::string& name) -> Gameplay::Components::ItemColor& {
        return AddColorCell(parent, name);
    };
    ui.prefabSkinColor = [](GameObject& parent, const std::string& name) -> Gameplay::Components::ItemSkin& {
        return AddSkinCell(parent, name);
    };

    // The dimming layer is made after the sheet and the save button but before the dialogs, so the
    // dialogs come later in the canvas and are not dimmed with the rest.
    GameObject& block = AddPanel(canvas, "Block", Black60);
    ui.block = &block;
    GameObject& start = AddDialog(canvas, "StartPanel", "Make it yours",
                                  "Pick a skin tone and a face, then a hair style and colour, then your eyewear.");
    auto& go = AddButton(start, "StartButton", "Let's go", Pink, {0, -200}, {420, 130});
    ui.startPanel = &start;
    GameObject& warning = AddDialog(canvas, "WarningPanel", "Happy with your look?",
                                    "You can change clothes and hair later in the city.");
    auto& no = AddButton(warning, "WarningNo", "Not yet", White16, {-210, -200}, {380, 130});
    auto& yes = AddButton(warning, "WarningYes", "Yes!", Pink, {210, -200}, {380, 130});
    ui.warningPanel = &warning;

    CharacterUI* screen = &ui;
    // Saving takes two steps: the save button only raises the warning, and its answer goes to
    // CloseWarningPanel, with true for yes and false for not yet. The pointer is unchecked, so the
    // screen must outlive these buttons.
    go.AddListener([screen] { screen->CloseStartPanel(); });
    save.AddListener([screen] { screen->ShowSaveWarning(); });
    no.AddListener([screen] { screen->CloseWarningPanel(false); });
    yes.AddListener([screen] { screen->CloseWarningPanel(true); });
    (void)scene;
    intro.characterUI = &ui;
}

// The catalogue's faces, hair styles and eyewear, in catalogue order.
void OfferItems(Introduction& intro, const std::shared_ptr<const Core::Data::SO::Wardrobe::ClothesDB>& db) {
    // Without a catalogue none of the three lists is set, so the context keeps what it had.
    if (!db) return;
    std::vector<Introduction::ItemPtr> faces, hairs, eyes;
    for (const auto& item : db->Items) {
        // This pointer shares ownership of the whole catalogue but points at one item inside it.
        // Nothing is copied, and the catalogue stays loaded while any offered item is held. The
        // loop must iterate by reference, or the address would be that of a temporary copy.
        Introduction::ItemPtr shared(db, &item);
        // Items of any other type are skipped, as the introduction offers only these three.
        if (item.Type == InventoryType::Head) faces.push_back(shared);
        else if (item.Type == InventoryType::Hair) hairs.push_back(shared);
        else if (item.Type == InventoryType::Glasses) eyes.push_back(shared);
    }
    intro.SetFaces(std::move(faces));
    intro.SetHairs(std::move(hairs));
    intro.SetEyes(std::move(eyes));
}
}  // namespace

// Assembles the scene in order of need: sprites, context, cameras, avatar, choices, then the
// interface that refers to them.
void BuildIntro(Scene& scene) {
    DefineLookSprites(scene.name());
    GameObject& root = scene.CreateObject("Introduction");
    auto& intro = root.AddComponent<Introduction>();
    AddCameras(scene, intro);

    auto& human = AddWorldAvatar(scene, "Avatar", AvatarFeet, 5);
    const auto colors = SceneData(scene.name()).Load<Core::Data::SO::Wardrobe::GameColors>("colors/GameColors");
    intro.SetColors(colors);
    // When the colours fail to load, the hair colour count becomes 0 instead of reading through a
    // null pointer.
    intro.SetHairColorNum(colors ? static_cast<int32_t>(colors->Hairs.size()) : 0);
    OfferItems(intro, human.clothDatabase);

    GameObject& canvas = AddCanvas(scene, "Canvas", 10);
    BuildNamePanel(canvas, intro);
    GameObject& screen = scene.CreateObject("CharacterUI", &canvas);
    // The screen fills the canvas, so panels anchored to its edges, such as the sheet and the save
    // button, line up with the canvas edges.
    AddRect(screen).Stretch();
    auto& ui = screen.AddComponent<CharacterUI>();
    BuildCharacterScreen(scene, screen, intro, ui);
    // Assigned last, once both exist. This replaces the whole list, so a service added to it
    // earlier would be lost.
    intro.services = {&human, &ui};
}

}  // namespace Tessarin::Corvantine::Scenes
