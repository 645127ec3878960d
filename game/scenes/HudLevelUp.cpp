// The level-up popup: a shining badge with the new level, the skill points, the cash reward and OK.
#include "game/core/services/DBG.h"
#include "game/core/system/SceneContext.h"
#include "game/gameplay/services/LevelUpPanel.h"
#include "game/scenes/HudPrefab.h"
#include "game/scenes/SceneData.h"
#include "game/scenes/SceneKit.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using Gameplay::Services::LevelUpPanel;

namespace {

// A bare box without an image. It gives the panel one rect that stands for everything placed
// inside it.
ui::RectTransform& Part(GameObject& parent, const std::string& name, Vec2 position, Vec2 size) {
    return *AddBox(parent, name, position, size).GetComponent<ui::RectTransform>();
}

// Returns the rect rather than the object because the panel's fields for these pieces take rects;
// callers reach the object through gameObject().
ui::RectTransform& Shape(GameObject& parent, const std::string& name, Vec2 position, Vec2 size, render::ShapeKind shape,
                         Color color, float radius = 0) {
    return AddRect(AddDecoration(parent, name, color, shape, radius)).Anchor({0.5f, 0.5f}, position, size);
}

}  // namespace

// The component sits on the holder and the popup is a child of it, so the popup can be switched
// off without switching off the object that carries the panel's logic.
LevelUpPanel& BuildLevelUpPopup(const HudParts& hud, Core::System::SceneContext& context) {
    GameObject& holder = hud.canvas.scene().CreateObject("LevelUpPanel", &hud.canvas);
    auto& panel = holder.AddComponent<LevelUpPanel>();
    panel.rule = SceneData(hud.canvas.scene().name()).Load<Core::Data::SO::Rules>("rules/Rules");
    GameObject& popup = AddPanel(holder, "LevelUpPopup", Color{0, 0, 0, 0.7f});
    panel.panel = &popup;

    // Made before the logo so that it lies behind it. Both share the centre {0, 420}, and
    // diameters of 620 and 360 leave a ring of glow 130 wide around the badge.
    auto& shine = Shape(popup, "Shine", {0, 420}, {620, 620}, render::ShapeKind::Circle, Color{1, 0.85f, 0.35f, 0.25f});
    auto& logo = Shape(popup, "Logo", {0, 420}, {360, 360}, render::ShapeKind::Circle, Palette::Pink);
    // The "1" here and the "+0" texts below are starting values; the panel keeps pointers to these
    // labels so it can write the real figures.
    panel.level = &AddLabel(logo.gameObject(), "Level", "1", 150);
    panel.level->bold = true;
    auto& up = Part(popup, "Up", {0, 160}, {700, 120});
    auto& upText = AddLabel(up.gameObject(), "Text", "LEVEL UP!", 96, Color{1, 0.88f, 0.4f, 1});
    upText.bold = true;

    auto& reward = Shape(popup, "Reward", {0, -90}, {760, 260}, render::ShapeKind::RoundedRect, Palette::Card, 40);
    auto& skillTitle = AddLabel(reward.gameObject(), "SkillTitle", "Skill points", 40, Palette::White80);
    // Anchored at a quarter of the reward card's width, with the cash column at three quarters. On
    // a card 760 wide the centres are 190 left and right of the middle, and labels 340 wide leave
    // 40 between the columns.
    AddRect(skillTitle.gameObject()).Anchor({0.25f, 0.5f}, {0, 55}, {340, 60});
    panel.skillPoint = &AddLabel(reward.gameObject(), "SkillPoint", "+0", 64);
    panel.skillPoint->bold = true;
    AddRect(panel.skillPoint->gameObject()).Anchor({0.25f, 0.5f}, {0, -40}, {340, 90});
    auto& cashTitle = AddLabel(reward.gameObject(), "CashTitle", "Cash", 40, Palette::White80);
    AddRect(cashTitle.gameObject()).Anchor({0.75f, 0.5f}, {0, 55}, {340, 60});
    panel.cash = &AddLabel(reward.gameObject(), "Cash", "+0", 64, Color{0.55f, 0.95f, 0.6f, 1});
    panel.cash->bold = true;
    AddRect(panel.cash->gameObject()).Anchor({0.75f, 0.5f}, {0, -40}, {340, 90});
    auto& unlocked = Part(popup, "Unlocked", {0, -280}, {700, 80});
    AddLabel(unlocked.gameObject(), "Text", "New things unlocked", 44);

    auto& ok = AddButton(popup, "LevelUpOK", "OK", Palette::Pink, {0, -420}, {420, 130});
    panel.logo = &logo;
    panel.up = &up;
    panel.shine = &shine;
    // AddButton returns the button, but the panel wants the rect, so it is fetched from the
    // button's object.
    panel.ok = ok.gameObject().GetComponent<ui::RectTransform>();
    panel.unlocked = &unlocked;
    panel.reward = &reward;
    // The listener copies this pointer, so it doesn't depend on any local of this function after
    // it returns.
    auto* p = &panel;
    ok.AddListener([p] { p->PressOK(); });
    // Registers the panel among the scene's services, as BuildHud does with the player info.
    context.services.emplace_back(&panel);
    // The flights stay above every panel.
    if (GameObject* flights = hud.canvas.Find("Flights")) flights->SetAsLastSibling();
    return panel;
}

}  // namespace Tessarin::Corvantine::Scenes
