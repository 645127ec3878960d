/*
 * Builds the repeated parts of the live show's screens and hands their inner pieces to the
 * components that drive them. Stage cards are made at once under a given parent, whereas rows and
 * tap targets are returned as templates whose builder runs against a scene later on. Most parts
 * store references to their texts and images in a component; the comment row and the target carry
 * no such component and rely on child names and order. The templates look up sprites when their
 * builder runs, so the live sprites must be defined by then.
 */
#include "game/scenes/LivePrefabs.h"

#include "engine/core/Scene.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Selectable.h"
#include "game/core/data/Layers.h"
#include "game/gameplay/components/ContentInviteFriend.h"
#include "game/gameplay/components/SelectStageLive.h"
#include "game/scenes/SceneKit.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using namespace Palette;
using render::ShapeKind;
using render::SpriteRegistry;

namespace {

// Written as a plain index, so it does not follow a change to Layers::CLICKABLE by itself.
constexpr int ClickableLayer = 7;  // the one layer of Layers::CLICKABLE

// Adds a label and then places its rect, so position and size stay in the caller's one line.
ui::Text& AddText(GameObject& parent, const std::string& name, const std::string& text, float fontSize, Vec2 anchor,
                  Vec2 pos, Vec2 size, Color color = Color::White()) {
    auto& label = AddLabel(parent, name, text, fontSize, color);
    AddRect(label.gameObject()).Anchor(anchor, pos, size);
    return label;
}

}  // namespace

// The index sets the card's place in the row, its object name and its starting lock state. The tag
// count fixes how many chips exist; their texts, like the stage name, are left empty for the
// component to fill.
SelectStageLive& AddStageCard(GameObject& content, int index, size_t tagCount) {
    GameObject& card = content.scene().CreateObject("Stage" + std::to_string(index), &content);
    // Centres lie one pitch apart: 268 + 28 = 296 for card 0 and 832 for card 1. With a width of
    // 480 the first card spans 56 to 536, so the margin at the left equals the 56 between cards.
    AddRect(card).Anchor({0, 0.5f}, {StageCardPitch / 2 + 28 + index * StageCardPitch, 0}, {480, 700});
    auto& stage = card.AddComponent<SelectStageLive>();
    stage.Index = index;

    auto& frame = card.AddComponent<ui::Image>();
    frame.shape = ShapeKind::RoundedRect;
    frame.radius = 36;
    frame.color = Card;
    // A bar under the card's face marks the chosen stage.
    auto& highlight = AddPicture(card, "Highlight", {0.5f, 0}, {0, 22}, {380, 12}, Pink, ShapeKind::RoundedRect);
    highlight.radius = 7;
    // Only the alpha is cleared, so the bar keeps its pink and can be shown by raising the alpha
    // through HighlightImage.
    highlight.color.a = 0;
    stage.HighlightImage = &highlight;

    auto& picture =
        AddPicture(card, "Background", {0.5f, 1}, {0, -170}, {440, 300}, Color::White(), ShapeKind::RoundedRect);
    picture.radius = 24;
    stage.BackgroundImage = &picture;
    // Sized so the longest stage name stays on one line at the card's resting scale.
    stage.StageText = &AddText(card, "StageName", "", 42, {0.5f, 1}, {0, -365}, {440, 70});
    stage.StageText->bold = true;

    for (size_t k = 0; k < tagCount; ++k) {
        // Centres the chips as a group: two tags land at -100 and 100, and a single one at 0. The
        // count is converted to float before the subtraction, so no unsigned arithmetic is
        // involved.
        const float x = (static_cast<float>(k) - (static_cast<float>(tagCount) - 1) / 2) * 200;
        auto& chip = AddPicture(card, "Tag" + std::to_string(k), {0.5f, 1}, {x, -435}, {180, 52}, White14,
                                ShapeKind::RoundedRect);
        chip.radius = 26;
        // Texts are stored in tag order, so entry k belongs to chip k.
        stage.TagsTexts.emplace_back(&AddText(chip.gameObject(), "Text", "", 30, {0.5f, 0.5f}, {0, 0}, {180, 52}));
    }
    AddText(card, "LikeCaption", "Best likes", 28, {0.5f, 0}, {-110, 150}, {200, 40}, White70);
    stage.LikeText = &AddText(card, "Likes", "0", 40, {0.5f, 0}, {-110, 108}, {200, 50});
    // What the best rank reached pays on its own; a show pays every rank it newly passes.
    AddText(card, "FollowerCaption", "Rank reward", 28, {0.5f, 0}, {110, 150}, {200, 40}, White70);
    stage.FollowerText = &AddText(card, "Followers", "0", 40, {0.5f, 0}, {110, 108}, {200, 50});
    for (int k = 0; k < 3; ++k) {
        // Three circles at x = -90, 0 and 90, each 72 wide with 18 between them. They start
        // inactive, so a stage without friends shows no empty circles.
        auto& npc = AddPicture(card, "Friend" + std::to_string(k), {0.5f, 0}, {-90.0f + k * 90.0f, 45}, {72, 72},
                               Color::White(), ShapeKind::Circle);
        npc.gameObject().SetActive(false);
        stage.NPCImage.emplace_back(&npc);
    }
    // The badge object is inactive at first and takes its letter along, since the letter is its
    // child. A stage without a rank then shows neither.
    auto& rank = AddPicture(card, "Rank", {1, 1}, {-50, -50}, {110, 110}, Color::White(), ShapeKind::Circle);
    stage.ImageRank = &rank;
    stage.RankLetter = &AddText(rank.gameObject(), "Letter", "", 48, {0.5f, 0.5f}, {0, 0}, {110, 110});
    stage.RankLetter->bold = true;
    rank.gameObject().SetActive(false);

    auto& button = card.AddComponent<ui::Button>();
    button.targetGraphic = &frame;
    button.normalColor = Card;
    // The listener captures a Ref instead of the raw pointer and tests it on each click. If the
    // component is gone, the click does nothing.
    Ref<SelectStageLive> self(&stage);
    button.AddListener([self] {
        if (auto* s = self.Get()) s->SelectThisStage();
    });

    // The lock cover: over the whole card, taking its taps while shown.
    GameObject& lock = card.scene().CreateObject("Lock", &card);
    AddRect(lock).Stretch();
    auto& cover = lock.AddComponent<ui::Image>();
    cover.shape = ShapeKind::RoundedRect;
    cover.radius = 36;
    cover.color = Color{0.05f, 0.04f, 0.08f, 0.78f};
    // The caption sits over the picture, so the dimmed stage name below it stays clear of it.
    AddText(lock, "Locked", "Locked", 44, {0.5f, 0.5f}, {0, 220}, {440, 60}).bold = true;
    AddText(lock, "Hint", "Reach rank B on the previous stage", 30, {0.5f, 0.5f}, {0, 140}, {440, 90}, White80);
    // One group controls the cover and its two captions. Alpha alone would not be enough: a cover
    // at alpha 0 that still blocked raycasts would swallow the card's taps unseen, so the three
    // settings are changed together.
    auto& group = lock.AddComponent<ui::CanvasGroup>();
    // This is only the starting state: cards 0 and 1 begin open, and cards from index 2 on begin
    // covered. The component receives the group through LockImage and can change it.
    const bool lockedAsAuthored = index >= 2;
    group.alpha = lockedAsAuthored ? 1.0f : 0.0f;
    group.blocksRaycasts = lockedAsAuthored;
    group.interactable = lockedAsAuthored;
    stage.LockImage = &group;
    return stage;
}

// The builder captures nothing, so each run makes a row with its own references and its own
// listener. Name, level and themes start blank or as a dash.
Core::ObjectTemplate InviteRowTemplate() {
    return {"InviteRow", [](Scene& scene) -> GameObject& {
                GameObject& row = scene.CreateObject("InviteRow");
                AddRect(row).sizeDelta = {960, 170};
                auto& bg = row.AddComponent<ui::Image>();
                bg.shape = ShapeKind::RoundedRect;
                bg.radius = 30;
                bg.color = Card;
                // The size is given twice on purpose: sizeDelta is the row's own rect, while the
                // layout element tells a layout group how much room to reserve. Keep the two in
                // step, or rows will overlap or leave gaps.
                auto& le = row.AddComponent<ui::LayoutElement>();
                le.preferredWidth = 960;
                le.preferredHeight = 170;
                auto& invite = row.AddComponent<ContentInviteFriend>();
                invite.AddedSprite = SpriteRegistry::Find("sprites/live/invite_add");
                invite.RemovedSprite = SpriteRegistry::Find("sprites/live/invite_remove");
                invite.ProfileImage =
                    &AddPicture(row, "Profile", {0, 0.5f}, {95, 0}, {130, 130}, Color::White(), ShapeKind::Circle);
                invite.NameText = &AddText(row, "Name", "", 42, {0, 0.5f}, {390, 35}, {420, 60});
                invite.NameText->align = render::TextAlign::Left;
                invite.NameText->bold = true;
                AddText(row, "LevelCaption", "Lv", 30, {0, 0.5f}, {200, -35}, {50, 44}, White70);
                invite.LevelText = &AddText(row, "Level", "", 34, {0, 0.5f}, {250, -35}, {60, 44});
                // Each theme's name follows its mark (the first themes have one).
                for (int k = 0; k < 3; ++k) {
                    // Marks sit at x = 330, 475 and 620. Each 18-wide mark ends at x + 9 and its
                    // text starts at x + 76 - 60 = x + 16, which leaves 7 units between them.
                    const float x = 330.0f + k * 145.0f;
                    auto& tag =
                        AddText(row, "Tag" + std::to_string(k), "-", 28, {0, 0.5f}, {x + 76, -35}, {120, 44}, White85);
                    tag.align = render::TextAlign::Left;
                    // TagsText is filled by index and gets three entries, whereas TagsImage below
                    // grows to InviteRowThemes entries. Code that walks both must not assume equal
                    // lengths.
                    invite.TagsText[static_cast<size_t>(k)] = &tag;
                    if (k < InviteRowThemes)
                        invite.TagsImage.emplace_back(&AddPicture(row, "Match" + std::to_string(k), {0, 0.5f}, {x, -35},
                                                                  {18, 18}, Color::White(), ShapeKind::Circle));
                }
                auto& button = AddButton(row, "Add", "", Color::White(), {0, 0}, {140, 110});
                // AddButton only takes an offset, so the rect is anchored again, to the row's
                // right edge. The button then spans from 170 to 30 units inside that edge and
                // stays there if the row's width changes.
                AddRect(button.gameObject()).Anchor({1, 0.5f}, {-100, 0}, {140, 110});
                auto* face = button.gameObject().GetComponent<ui::Image>();
                face->sprite = invite.AddedSprite;
                // The button's own image doubles as the add or remove mark, so the component can
                // change its sprite without touching the button.
                invite.AddButtonImage = face;
                Ref<ContentInviteFriend> self(&invite);
                button.AddListener([self] {
                    if (auto* s = self.Get()) s->AddThis();
                });
                return row;
            }};
}

// No component holds the row's parts, so the child names are the contract with the code that fills
// them in. Renaming a child here means changing its lookup as well.
Core::ObjectTemplate CommentRowTemplate() {
    return {
        "Comment", [](Scene& scene) -> GameObject& {
            GameObject& row = scene.CreateObject("Comment");
            AddRect(row).sizeDelta = {700, 120};
            auto& le = row.AddComponent<ui::LayoutElement>();
            le.preferredWidth = 700;
            le.preferredHeight = 120;
            row.AddComponent<ui::CanvasGroup>();
            auto& bg = row.AddComponent<ui::Image>();
            bg.shape = ShapeKind::RoundedRect;
            bg.radius = 30;
            bg.color = Black35;
            // Comments are only for reading, so the background lets taps through to whatever lies
            // beneath it.
            bg.raycastTarget = false;
            AddPicture(row, "Icon", {0, 0.5f}, {60, 0}, {84, 84}, Color::White(), ShapeKind::Circle);
            // Both texts run from x = 110 to 660 in the 700-wide row, just clear of the icon,
            // which ends at 102.
            auto& name = AddText(row, "Username", "", 30, {0, 0.5f}, {385, 26}, {550, 44}, Color{1, 0.78f, 0.9f, 1});
            name.align = render::TextAlign::Left;
            name.bold = true;
            auto& text = AddText(row, "Comment", "", 32, {0, 0.5f}, {385, -20}, {550, 50});
            text.align = render::TextAlign::Left;
            return row;
        }};
}

// The root carries the layer and the collider, while the visible parts hang under Body. The body
// can therefore be faded through its canvas group without altering what can be hit.
Core::ObjectTemplate TargetTemplate() {
    return {"Target", [](Scene& scene) -> GameObject& {
                GameObject& target = scene.CreateObject("Target");
                target.layer = ClickableLayer;
                AddRect(target).sizeDelta = {200, 200};
                auto& collider = target.AddComponent<physics::CircleCollider2D>();
                collider.radius = 0.5f;
                // Body has to stay the first child, since it is reached by position. Anything new
                // on the target's root belongs after it.
                GameObject& body = scene.CreateObject("Body", &target);
                AddRect(body).Stretch();
                body.AddComponent<ui::CanvasGroup>();
                auto& ring = AddPicture(body, "Ring", {0.5f, 0.5f}, {0, 0}, {200, 200}, White25, ShapeKind::Circle);
                // The timer is a child of the ring with the same 200 size. The core, added later
                // at 150, covers the middle, so the radial fill shows as a band 25 units wide.
                auto& timer =
                    AddPicture(ring.gameObject(), "Timer", {0.5f, 0.5f}, {0, 0}, {200, 200}, Pink, ShapeKind::Circle);
                timer.fillMethod = render::FillMethod::Radial360;
                AddPicture(body, "Core", {0.5f, 0.5f}, {0, 0}, {150, 150}, Color::White(), ShapeKind::Circle);
                auto& heart = AddPicture(body, "Heart", {0.5f, 0.5f}, {0, 0}, {96, 96}, Color::White());
                heart.sprite = SpriteRegistry::Find("sprites/live/like");
                return target;
            }};
}

// Shared by the cards here and by the live scene's screens. The image is dereferenced unchecked,
// so it relies on AddDecoration always putting one on the object.
ui::Image& AddPicture(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, Color color,
                      ShapeKind shape) {
    GameObject& go = AddDecoration(parent, name, color, shape);
    AddRect(go).Anchor(anchor, pos, size);
    return *go.GetComponent<ui::Image>();
}

}  // namespace Tessarin::Corvantine::Scenes
