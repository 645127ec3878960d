/*
 * Builds the profile scene: a camera, one ProfileDetail component and a canvas with an info page
 * and a stats page. The page builders create the widgets and store them in the component's fields,
 * and the listeners for undo, confirm and back call the component directly. The tabs look the two
 * pages up by name, so they are added after both. A dialogue box on a higher canvas comes last and
 * joins the component's services, as the portrait's avatar does.
 */
#include "game/scenes/ProfileScene.h"

#include "engine/ui/Mask.h"
#include "game/core/data/Actor.h"
#include "game/gameplay/contexts/ProfileDetail.h"
#include "game/gameplay/services/DialogueController.h"
#include "game/scenes/PlacePrefabs.h"
#include "game/scenes/PlayerAvatar.h"
#include "game/scenes/SceneData.h"
#include "game/scenes/SceneKit.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using namespace Palette;
using Core::Data::Attribute;
using Gameplay::Contexts::ProfileDetail;

namespace {

// Places the text from the middle of its parent, so a positive y is above the centre.
ui::Text& AddText(GameObject& parent, const std::string& name, const std::string& text, float size, Vec2 pos, Vec2 box,
                  Color color = Color::White()) {
    auto& label = AddLabel(parent, name, text, size, color);
    AddRect(label.gameObject()).Anchor({0.5f, 0.5f}, pos, box);
    return label;
}

// Both pages take the same place and size, so only one of them should be active at a time; the
// tabs switch between them.
GameObject& AddPage(GameObject& canvas, const std::string& name) {
    GameObject& page = AddPanel(canvas, name, Card, render::ShapeKind::RoundedRect, 48);
    AddRect(page).Anchor({0.5f, 0.5f}, {0, -60}, {1000, 1400});
    return page;
}

// Returns the row's widgets for the caller to store. The two buttons get no listener here, so
// their clicks have to be connected through the returned profile.
ProfileDetail::StatProfile AddStatRow(GameObject& page, const std::string& stat, float y) {
    GameObject& row = AddPanel(page, "Row" + stat, Black22, render::ShapeKind::RoundedRect, 30);
    AddRect(row).Anchor({0.5f, 0.5f}, {0, y}, {900, 150});
    auto& caption = AddText(row, "Name", stat, 50, {-250, 0}, {340, 90});
    caption.bold = true;
    caption.align = render::TextAlign::Left;
    ProfileDetail::StatProfile profile;
    profile.Decrease = &AddButton(row, "Decrease" + stat, "-", White16, {90, 0}, {110, 110});
    profile.Label = &AddText(row, "Value" + stat, "0", 56, {230, 0}, {170, 90});
    profile.Label->bold = true;
    profile.Increase = &AddButton(row, "Increase" + stat, "+", Pink, {370, 0}, {110, 110});
    return profile;
}

void BuildInfoPage(GameObject& canvas, ProfileDetail& profile) {
    GameObject& page = AddPage(canvas, "InfoPage");
    profile.rootInfo = &page;
    GameObject& portrait = AddPanel(page, "PlayerPortrait", Pink.WithAlpha(0.8f), render::ShapeKind::Circle);
    AddRect(portrait).Anchor({0.5f, 0.5f}, {0, 380}, {380, 380});
    // The player as dressed now, head and shoulders, cut off at the bottom of the circle.
    GameObject& frame = ui::AddBox(portrait, "PortraitFrame", {0, 0}, {300, 380});
    // Clear and with its graphic off, so the image only gives the mask its shape and the pink
    // circle behind stays visible.
    frame.AddComponent<ui::Image>().color = Clear;
    frame.AddComponent<ui::Mask>().showMaskGraphic = false;
    // The avatar's box is 900 high with its middle at -420, so it reaches from -870 up to 30. The
    // frame ends at -190, which leaves the lower 680 units, about 2.8 skeleton units at scale 240,
    // cut away. Changing the scale or the box moves that cut along the body.
    profile.services.emplace_back(&AddCanvasAvatar(frame, "PortraitAvatar", {0, -420}, {380, 900}, 240));
    auto& name = AddText(page, "PlayerNameProfile", "", 72, {0, 110}, {900, 110});
    name.bold = true;
    profile.playerNameProfile = &name;
    AddText(page, "FollowersCaption", "Followers", 42, {0, -40}, {600, 60}, White75);
    auto& followers = AddText(page, "ProfileFollowers", "0", 96, {0, -140}, {600, 130}, Pink);
    followers.bold = true;
    profile.labelFollower = &followers;
    AddText(page, "InfoHint", "Your stats and skill points are on the Stats page.", 36, {0, -420}, {860, 120}, White75);
}

void BuildStatsPage(GameObject& canvas, ProfileDetail& profile) {
    GameObject& page = AddPage(canvas, "StatsPage");
    profile.rootStats = &page;
    auto& name = AddText(page, "PlayerName", "", 64, {0, 590}, {900, 100});
    name.bold = true;
    profile.playerName = &name;
    profile.levelCurrent = &AddText(page, "LevelCurrent", "Level 1", 40, {-340, 470}, {220, 60}, White75);
    profile.levelNext = &AddText(page, "LevelNext", "Level 2", 40, {340, 470}, {220, 60}, White75);
    profile.expSlider = &AddBar(page, "ExpBar", White15, Honey, {0, 470}, {420, 44});
    // The bar only shows experience, so the player must not be able to drag it.
    profile.expSlider->interactable = false;
    profile.expLbl = &AddText(page, "ExpLabel", "0/0", 36, {0, 410}, {420, 56});

    auto& points = AddText(page, "SkillPoints", "Skill Point : 0", 52, {0, 290}, {800, 80}, Pink);
    points.bold = true;
    profile.skillPt = &points;
    GameObject& pointer = AddPanel(page, "SkillPointer", Color{1, 0.85f, 0.3f, 1}, render::ShapeKind::Circle);
    AddRect(pointer).Anchor({0.5f, 0.5f}, {-330, 290}, {60, 60});
    // Starts hidden; the component holds a reference to it for showing it later.
    pointer.SetActive(false);
    profile.skillPointer = &pointer;

    profile.statCharm = AddStatRow(page, "Charm", 130);
    profile.statBeauty = AddStatRow(page, "Beauty", -50);
    profile.statTalent = AddStatRow(page, "Talent", -230);
    // The same three buttons the rows hold, gathered for handling them together. The list is
    // filled after the rows, because before that the fields have no buttons to copy.
    profile.adds = {profile.statCharm.Increase, profile.statBeauty.Increase, profile.statTalent.Increase};

    // Undo and Confirm are children of one box, so both come and go with `statPopup`.
    GameObject& popup = AddBox(page, "StatPopup", {0, -480}, {900, 160});
    auto& undo = AddButton(popup, "UndoButton", "Undo", White16, {-230, 0}, {380, 130});
    auto& confirm = AddButton(popup, "ConfirmButton", "Confirm", Pink, {230, 0}, {380, 130});
    // The listeners hold a plain pointer, so the component has to live as long as these buttons.
    ProfileDetail* self = &profile;
    undo.AddListener([self] { self->ResetSetting(); });
    confirm.AddListener([self] { self->SaveSetting(); });
    profile.statPopup = &popup;
}

// Call it after both pages exist: they are found by name in the canvas, and a page that was not
// found is skipped at each tap. No page is picked here, so the first choice of page lies outside
// this function.
void AddPageTabs(GameObject& canvas) {
    GameObject& bar = AddBox(canvas, "PageTabs", {0, 0}, {600, 100});
    AddRect(bar).Anchor({0.5f, 0}, {0, 90}, {600, 100});
    auto& info = AddButton(bar, "InfoTab", "Profile", White16, {-150, 0}, {280, 90});
    auto& stats = AddButton(bar, "StatsTab", "Stats", White16, {150, 0}, {280, 90});
    Ref<GameObject> infoPage = canvas.Find("InfoPage");
    Ref<GameObject> statsPage = canvas.Find("StatsPage");
    // Sets both pages on every tap, one to the opposite of the other, so they cannot end up both
    // shown or both hidden and tapping the open page's tab changes nothing. The references are
    // captured by value because the listeners outlive this call.
    const auto show = [infoPage, statsPage](bool showStats) {
        if (GameObject* p = infoPage.Get()) p->SetActive(!showStats);
        if (GameObject* p = statsPage.Get()) p->SetActive(showStats);
    };
    info.AddListener([show] { show(false); });
    stats.AddListener([show] { show(true); });
}
}  // namespace

void BuildProfile(Scene& scene) {
    auto& cam = AddCamera(scene, 5, Night);
    GameObject& root = scene.CreateObject("ProfileDetail");
    auto& profile = root.AddComponent<ProfileDetail>();
    profile.kamera = &cam;
    const SceneData data(scene.name());
    profile.rules = data.Load<Core::Data::SO::Rules>("rules/Rules");
    const auto world = data.World();
    // Without world data the scene is still built, only with the two dialogues unset and, further
    // down, no characters in the dialogue box.
    if (world) {
        profile.phoneMonologue = world->Find<Core::Data::SO::Dialogue>("profile_phone_monologue");
        profile.mayaProfile1 = world->Find<Core::Data::SO::Dialogue>("profile_maya_explains");
    }

    GameObject& canvas = AddCanvas(scene, "Canvas", 10);
    AddPanel(canvas, "Background", Night, render::ShapeKind::Gradient).GetComponent<ui::Image>()->color2 = Aubergine;
    // The phone stays open under the profile, and with it the ad banner: the way back moves
    // down below it, into the gap above the pages.
    GameObject& top = AddBannerRoom(canvas, "ProfileTop");
    auto& title = AddLabel(top, "ProfileTitle", "Profile", 72);
    title.bold = true;
    AddRect(title.gameObject()).Anchor({0.5f, 1}, {0, -110}, {700, 110});
    auto& back = AddButton(top, "ProfileBack", "Back", White16, {0, 0}, {220, 100});
    // Replaces the centred place from AddButton with one at the top left: the middle at 150 and a
    // width of 220 make the button run from 40 to 260, level with the title.
    AddRect(back.gameObject()).Anchor({0, 1}, {150, -110}, {220, 100});
    ProfileDetail* self = &profile;
    back.AddListener([self] { self->ExitProfile(); });
    profile.backBtn = &back.gameObject();

    BuildInfoPage(canvas, profile);
    BuildStatsPage(canvas, profile);
    AddPageTabs(canvas);

    // Sorting order 20 puts the dialogue above the profile's own canvas at 10.
    auto& dialogue = BuildDialogueBox(scene, 20);
    // Each entry is made from the world together with the character's raw pointer, so the
    // character is handed over along with the data that owns it.
    if (world)
        for (size_t i = 0; i < world->Characters().Size(); ++i)
            dialogue.allCharacters.emplace_back(world, world->Characters().At(i).get());
    profile.services.emplace_back(&dialogue);
}

}  // namespace Tessarin::Corvantine::Scenes
