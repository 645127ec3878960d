/*
 * Builds the shared parts of a place out of plain objects, labels and shapes, then hands back the
 * component that drives them. Small helpers lay out labels, cards and badges. The Build functions
 * create the objects, add a controller component and store pointers to the widgets in its fields,
 * so the controller reaches its widgets through those fields. Taps on the task panels go back to
 * the handler through listeners made by Bind. The checklist card is built at its full five rows,
 * and FitChecklist shrinks it once the banner's list of places is filled.
 */
#include "game/scenes/PlacePrefabs.h"

#include <algorithm>

#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/LayoutGroup.h"
#include "game/gameplay/components/ClickIndicator.h"
#include "game/gameplay/components/ClickTaskTarget.h"
#include "game/gameplay/components/DialogueNextHint.h"
#include "game/gameplay/services/DialogueController.h"
#include "game/gameplay/services/NotificationController.h"
#include "game/gameplay/services/PointerHandler.h"
#include "game/gameplay/services/TaskHandler.h"
#include "game/scenes/SceneKit.h"
#include "game/scenes/StorySprites.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using namespace Palette;
using Gameplay::Components::ClickIndicator;
using Gameplay::Components::ClickTaskTarget;
using Gameplay::Components::DialogUI;
using Gameplay::Services::DialogueController;
using Gameplay::Services::NotificationController;
using Gameplay::Services::PointerHandler;
using Gameplay::Services::TaskHandler;

namespace {

constexpr Color Paper{0.98f, 0.96f, 1.0f, 1};
constexpr Color Purple{0.55f, 0.36f, 0.85f, 1};

// The anchor is a point of the parent, with 0 to 1 on each axis, and `pos` shifts the middle of
// the box from there. An anchor of {0.5, 1} with a negative y therefore measures down from the
// parent's top edge.
ui::Text& Label(GameObject& parent, const std::string& name, const std::string& text, float size, Vec2 anchor, Vec2 pos,
                Vec2 box, Color color = Color::White(), render::TextAlign align = render::TextAlign::Center) {
    auto& label = AddLabel(parent, name, text, size, color);
    label.align = align;
    AddRect(label.gameObject()).Anchor(anchor, pos, box);
    return label;
}

// Centred on the parent, so `pos` {0, 0} puts the card in the middle. A caller that wants another
// anchor calls AddRect on the card again, as the checklist does.
GameObject& CardPanel(GameObject& parent, const std::string& name, Vec2 pos, Vec2 size, Color color = Palette::Card) {
    GameObject& panel = AddPanel(parent, name, color, render::ShapeKind::RoundedRect, 44);
    AddRect(panel).Anchor({0.5f, 0.5f}, pos, size);
    return panel;
}

// A round badge in the world: a disc with a bold mark drawn just above it. The defaults are a
// character's "!" marker; a badge says only what differs.
struct BadgeLook {
    Color color = Pink;
    float size = 0.6f;
    float fontSize = 0.42f;
    Color markColor = Color::White();
    int sortingOrder = 8;
};

// A call with its own look names the fields it changes and keeps the defaults for the rest. C++
// wants those names in the order BadgeLook declares them, so moving a field there breaks such
// calls.
GameObject& AddBadge(GameObject& parent, const std::string& name, Vec2 position, const std::string& mark,
                     const BadgeLook& look = {}) {
    // As a child of `parent` the badge takes its position in the parent's own space and moves
    // along with it.
    GameObject& badge = parent.scene().CreateObject(name, &parent);
    badge.transform().SetLocalPosition({position.x, position.y, 0});
    auto& disc = badge.AddComponent<render::SpriteRenderer>();
    disc.shape = render::ShapeKind::Circle;
    disc.size = {look.size, look.size};
    disc.color = look.color;
    disc.sortingOrder = look.sortingOrder;
    auto& text = badge.scene().CreateObject("Mark", &badge).AddComponent<render::WorldText>();
    text.text = mark;
    text.fontSize = look.fontSize;
    text.size = {look.size, look.size};
    text.color = look.markColor;
    text.bold = true;
    // One step above the disc keeps the mark readable. A badge thus takes up two sorting orders,
    // and the next thing drawn over it needs at least `sortingOrder` + 2.
    text.sortingOrder = look.sortingOrder + 1;
    return badge;
}

// Two buttons of the default width placed at x -200 and 200 end at -20 and 20, which leaves a gap
// of 40 between them.
ui::Button& PanelButton(GameObject& parent, const std::string& name, const std::string& text, Color color, Vec2 pos,
                        Vec2 size = {360, 120}) {
    return AddButton(parent, name, text, color, pos, size);
}

// The flipped box differs only in its name tag: purple instead of pink, and mirrored to the right
// side. In both, the tag's middle is 250 in from its edge, so a tag 420 wide starts 40 inside the
// box.
DialogUI SpeechBox(GameObject& parent, const std::string& name, bool flipped) {
    GameObject& box = AddPanel(parent, name, Paper, render::ShapeKind::RoundedRect, 48);
    // Low and short: the speakers stand just above it, feet and name labels and all; three lines fit.
    AddRect(box).Anchor({0.5f, 0}, {0, 138}, {1010, 250});
    GameObject& tag = AddPanel(box, "NameTag", flipped ? Purple : Pink, render::ShapeKind::RoundedRect, 36);
    // Inside the box's top edge, so it hides none of the name labels at the speakers' feet.
    AddRect(tag).Anchor({flipped ? 1.0f : 0.0f, 1}, {flipped ? -250.0f : 250.0f, -52}, {420, 84});
    DialogUI ui;
    ui.Root = &box;
    ui.Title = &Label(tag, "Title", "", 44, {0.5f, 0.5f}, {0, 0}, {400, 80});
    ui.Title->bold = true;
    // Sits just under the name tag. In a box 250 high the tag covers 10 to 94 below the top edge,
    // and this text, 148 high and 47 below the middle, starts at 98. A taller tag or text needs
    // both moved.
    ui.Text = &Label(box, "Text", "", 42, {0.5f, 0.5f}, {0, -47}, {930, 148}, Ink, render::TextAlign::Left);
    ui.Text->valign = render::TextVAlign::Top;
    return ui;
}

// The arrow in the box's lower right corner that shows a tap goes on.
void AddNextHint(GameObject& box, DialogueController& dialogue) {
    // The component sits on the box and not on the arrow, so switching the arrow's object off
    // leaves the component's own object active.
    auto& hint = box.AddComponent<Gameplay::Components::DialogueNextHint>();
    hint.dialogue = &dialogue;
    auto& arrow = Label(box, "NextHint", "\u25BC", 34, {1, 0}, {-50, 40}, {50, 40}, Pink);
    arrow.gameObject().SetActive(false);
    hint.arrow = &arrow.gameObject();
}

// A badge: a rounded tag with a caption and its value in the child "Label".
GameObject& Badge(GameObject& parent, const std::string& name, const std::string& caption, Vec2 pos, Color color) {
    // The value's child has to keep the name "Label", because RewardRow finds it by that name.
    // Caption and value share the height of 120: the caption covers 6 to 50 from the top and the
    // value 52 to 112.
    GameObject& badge = CardPanel(parent, name, pos, {240, 120}, color);
    Label(badge, "Caption", caption, 30, {0.5f, 1}, {0, -28}, {230, 44}, White75);
    Label(badge, "Label", "", 46, {0.5f, 0}, {0, 38}, {230, 60}).bold = true;
    return badge;
}

// `y` is the middle of the badges, measured from the panel's centre. The badges are 240 wide and
// 270 apart, so 30 stays free between neighbours.
void RewardRow(GameObject& panel, Gameplay::Components::TaskPanel& widgets, float y) {
    Label(panel, "RewardsCaption", "Rewards", 36, {0.5f, 0.5f}, {0, y + 100}, {800, 50},
          White75);  // clear of the badges
    // Turns a badge into the text that shows its value, since the panel's reward fields hold
    // texts. The offer's Charm, Beauty and Talent fields hold the whole badge object instead.
    const auto value = [](GameObject& badge) { return badge.Find("Label")->GetComponent<ui::Text>(); };
    widgets.Follower = value(Badge(panel, "Followers", "Followers", {-270, y}, Purple));
    widgets.Cash = value(Badge(panel, "Cash", "Cash", {0, y}, Purple));
    widgets.Exp = value(Badge(panel, "Exp", "Exp", {270, y}, Purple));
}

// Fills the picture, type and name fields of either task panel. `top` is the height of the
// picture's middle, measured from the panel's top edge, so it is negative: with -90 the picture
// covers 35 to 145 below the edge, and the name 35 to 165. What comes next has to start below 165,
// as the offer's duration does exactly.
void Header(GameObject& panel, Gameplay::Components::TaskPanel& widgets, float top) {
    // The task's own picture, with its type as a small badge on the picture's corner.
    GameObject& logo = AddPanel(panel, "TaskLogo", Color::White(), render::ShapeKind::Circle);
    AddRect(logo).Anchor({0.5f, 1}, {-360, top}, {110, 110});
    widgets.TaskLogo = logo.GetComponent<ui::Image>();
    GameObject& type = AddPanel(panel, "TaskType", Gold, render::ShapeKind::Circle);
    AddRect(type).Anchor({0.5f, 1}, {-318, top - 40}, {40, 40});
    widgets.TaskTypeImg = type.GetComponent<ui::Image>();
    // Two lines' room: the longer task names wrap, clear of the duration below.
    widgets.TaskName = &Label(panel, "TaskName", "", 54, {0.5f, 1}, {40, top - 10}, {680, 130});
    widgets.TaskName->bold = true;
}

// Connects a button to one call on the handler. The listener keeps a Ref and asks it again at each
// tap, so a tap that finds no handler does nothing. Both the Ref and the call are captured by
// value, because the locals here are gone by the time a tap comes.
template <class F>
void Bind(ui::Button& button, TaskHandler& handler, F call) {
    Ref<TaskHandler> h(&handler);
    button.AddListener([h, call] {
        if (auto* t = h.Get()) call(*t);
    });
}

}  // namespace

// The controller sits on a stretched root under its own canvas, with the blocker, both boxes and
// the choices as children of that root. The boxes have to be in `dialogue.boxes` before the loop
// that gives each one its arrow.
DialogueController& BuildDialogueBox(Scene& scene, int sortingOrder) {
    GameObject& canvas = AddCanvas(scene, "Dialogue Canvas", sortingOrder);
    GameObject& root = scene.CreateObject("Dialogue", &canvas);
    AddRect(root).Stretch();
    auto& dialogue = root.AddComponent<DialogueController>();
    GameObject& blocker = AddPanel(root, "DialogueBlocker", Color{0.05f, 0.03f, 0.1f, 0.35f});
    dialogue.blocker = &blocker;
    dialogue.boxes = {SpeechBox(root, "Box", false), SpeechBox(root, "FlippedBox", true)};
    for (const auto& box : dialogue.boxes) AddNextHint(*box.Root.Get(), dialogue);
    // The shown choices stack at the bottom of the column: a task offer's "Cancel" (the last
    // button) comes right under the task, with no gap for the buttons left hidden.
    GameObject& choices = scene.CreateObject("Choices", &root);
    AddRect(choices).Anchor({0.5f, 0}, {0, 1209}, {820, 4 * 118 + 3 * 27.0f}, {0.5f, 1});
    // The column is 4 * 118 + 3 * 27 = 553 high and hangs from 1209, so its foot is at 656. Two
    // shown choices take 2 * 118 + 27 = 263 and fill 656 to 919, which leaves the free space above
    // them.
    auto& column = choices.AddComponent<ui::VerticalLayoutGroup>();
    column.spacing = 27;
    column.childAlignment = ui::TextAnchor::LowerCenter;
    dialogue.rootChoice = &choices;
    // The buttons get no position of their own, as the layout group places them. The count of four
    // and the height of 118 are also written into the column's height above, so a change to one
    // needs the other.
    for (int i = 0; i < 4; ++i)
        dialogue.choiceButtons.emplace_back(
            &AddButton(choices, "Choice" + std::to_string(i), "", Pink, {0, 0}, {820, 118}));
    // The two colour lists match entry by entry: the light fills, Paper and Gold, line up with
    // dark Ink text, the other two with white. A new fill needs its text colour at the same index.
    dialogue.spriteButtons = {Pink, Paper, Purple, Gold};
    dialogue.textColors = {Color::White(), Ink, Color::White(), Ink};
    dialogue.nextDialogueSound = "sfx_typing";
    dialogue.responseSound = "sfx_tap";
    return dialogue;
}

namespace {
// The checklist stays short: the door and character markers below it must stay in sight.
constexpr float ChecklistRow = 38;
// Counted twice in the card's height, once above the first row and once below the last.
constexpr float ChecklistPad = 14;
constexpr float ChecklistWidth = 470;
// The story banner's rows start right of the HUD's back button.
constexpr float BannerLeft = 170;
// Together with BannerLeft this gives the banner's full width, 170 + 890 = 1060.
constexpr float BannerRowWidth = 890;

// Five rows give 14 * 2 + 38 * 5 = 218. No rows still give 28, the bare padding.
float ChecklistHeight(size_t rows) { return ChecklistPad * 2 + ChecklistRow * static_cast<float>(rows); }
}  // namespace

// Builds two message rows and a checklist card under one banner object, and fills the controller's
// fields with them. The card is made for five places, so call FitChecklist after the controller's
// `otherLocations` has been set.
NotificationController& BuildBanner(GameObject& canvas) {
    DefineStorySprites();
    Scene& scene = canvas.scene();
    GameObject& banner = scene.CreateObject("Banner", &AddBannerRoom(canvas, "BannerRoom"));
    // Right under the HUD's status bar, its rows beside the back button: two rows and the ad
    // banner above them still leave the places' signs in sight.
    auto& rect = AddRect(banner).Anchor({0, 1}, {0, -205}, {BannerLeft + BannerRowWidth, 230}, {0, 1});
    // The banner takes taps on its rows; each row draws its own card, so a hidden row leaves no gap.
    auto& hit = banner.AddComponent<ui::Image>();
    // See-through and no raycast target, so the image itself catches no taps where the 1060 by 230
    // rectangle shows no row.
    hit.color = Clear;
    hit.raycastTarget = false;
    auto& button = banner.AddComponent<ui::Button>();
    button.normalColor = Color::White();
    auto& n = banner.AddComponent<NotificationController>();
    n.rootUi = &rect;
    n.button = &button;

    // Makes one row and writes its picture and text into the two references passed in, so the same
    // code serves both pairs of fields on the controller. The row object itself is returned for
    // the root field.
    const auto row = [&](const std::string& name, float y, Color icon, engine::Ref<ui::Image>& logo,
                         engine::Ref<ui::Text>& text) -> GameObject& {
        GameObject& r = AddPanel(banner, name, Color{0.20f, 0.14f, 0.30f, 0.92f}, render::ShapeKind::RoundedRect, 36);
        // The x is the row's middle: 170 + 890 / 2 = 615, so the row runs from 170 to 1060 and
        // ends flush with the banner's right edge.
        AddRect(r).Anchor({0, 1}, {BannerLeft + BannerRowWidth / 2, y}, {BannerRowWidth, 104});
        GameObject& l = AddPanel(r, "Logo", icon, render::ShapeKind::Circle);
        AddRect(l).Anchor({0, 0.5f}, {60, 0}, {76, 76});
        logo = l.GetComponent<ui::Image>();
        text = &Label(r, "Text", "", 38, {0, 0.5f}, {485, 0}, {750, 104}, Color::White(), render::TextAlign::Left);
        return r;
    };
    // Rows 104 high with their middles at 60 and 170 cover 8 to 112 and 118 to 222, which fits the
    // banner's height of 230 with 6 between them.
    n.rootNotif0 = &row("Row0", -60, Pink, n.logo, n.content);
    n.rootNotif1 = &row("Row1", -170, Gold, n.logoTask, n.contentTask);

    // Narrow, on the left: the places hang their signs on the right.
    GameObject& sub =
        CardPanel(banner, "SubMission", {0, 0}, {ChecklistWidth, ChecklistHeight(5)}, Color{0.12f, 0.09f, 0.2f, 0.9f});
    // Below the hand that points at the back button when the way out is the next step.
    AddRect(sub).Anchor({0, 0}, {40, -36}, {ChecklistWidth, ChecklistHeight(5)}, {0, 1});
    n.rootSub = &sub;
    // Row i has its middle half a row below its own top: the first at -14 - 19 = -33, the last at
    // -14 - 38 * 4.5 = -185. The last row thus ends at 204, and the lower padding brings that to
    // the card's 218.
    for (int i = 0; i < 5; ++i)
        n.labelMissions.emplace_back(&Label(sub, "Mission" + std::to_string(i), "", 30, {0, 1},
                                            {ChecklistWidth / 2 + 10, -ChecklistPad - ChecklistRow * (i + 0.5f)},
                                            {ChecklistWidth - 40, ChecklistRow}, Color::White(),
                                            render::TextAlign::Left));
    return n;
}

// Counts the places but never more than there are labels: three places give 28 + 3 * 38 = 142,
// while seven stop at five rows and 218. Only the card's height changes here; the labels keep
// their text and position.
void FitChecklist(NotificationController& banner) {
    auto* sub = banner.rootSub.Get();
    // A banner without a checklist card is left as it is.
    if (!sub) return;
    const size_t rows = std::min(banner.otherLocations.size(), banner.labelMissions.size());
    // The card hangs from its top left corner, so a new height moves only the lower edge and the
    // rows stay where they were laid out.
    sub->GetComponent<ui::RectTransform>()->sizeDelta.y = ChecklistHeight(rows);
}

// Builds five cards around the same centre and gives the handler the root of each, along with the
// buttons, prices and texts inside. The offer and the running task share Header and RewardRow,
// filling `t.detail` and `t.active` in the same way.
TaskHandler& BuildTaskPanels(Scene& scene, int sortingOrder) {
    DefineStorySprites();
    GameObject& canvas = AddCanvas(scene, "Task Canvas", sortingOrder);
    GameObject& root = scene.CreateObject("TaskHandler", &canvas);
    AddRect(root).Stretch();
    auto& t = root.AddComponent<TaskHandler>();
    t.blocker = &AddPanel(root, "TaskBlocker", Black60);
    t.typeSprites = {Pink, Purple, Gold, Color{0.4f, 0.8f, 1, 1}};

    // The offer.
    GameObject& offer = CardPanel(root, "TaskDetail", {0, 0}, {940, 1300});
    t.rootDetail = &offer;
    Header(offer, t.detail, -90);
    t.detail.Duration = &Label(offer, "Duration", "", 44, {0.5f, 1}, {0, -195}, {800, 60}, White75);
    // The field takes the caption's object and not its text, so the caption can be switched as a
    // whole.
    t.detail.Needs = &Label(offer, "NeedsCaption", "Needs", 36, {0.5f, 1}, {0, -245}, {800, 50}, White75).gameObject();
    t.detail.Charm = &Badge(offer, "Charm", "Charm", {-270, 290}, Pink);
    t.detail.Beauty = &Badge(offer, "Beauty", "Beauty", {0, 290}, Pink);
    t.detail.Talent = &Badge(offer, "Talent", "Talent", {270, 290}, Pink);
    // The three cards stand at x -270, 0 and 270, in line with the badges above. Their labels
    // start blank.
    for (int i = 0; i < 3; ++i) {
        GameObject& vibe = CardPanel(offer, "Vibe" + std::to_string(i), {-270 + i * 270.0f, 160}, {240, 80}, White14);
        Label(vibe, "Label", "", 36, {0.5f, 0.5f}, {0, 0}, {230, 70});
        t.detail.Vibes.emplace_back(&vibe);
    }
    RewardRow(offer, t.detail, -60);
    t.labelWarningActive = &Label(offer, "WarningActive", "Another task is running.", 36, {0.5f, 0.5f}, {0, -230},
                                  {800, 60}, Color{1, 0.6f, 0.6f, 1})
                                .gameObject();
    auto& accept = PanelButton(offer, "AcceptTask", "Accept", Pink, {200, -470});
    auto& cancel = PanelButton(offer, "CancelTask", "Cancel", White20, {-200, -470});
    // One button fills both fields, so anything done through `acceptTaskBtn` also shows on
    // `acceptButton`. The same goes for `skipBtn` and `finishTaskBtn` on the running card.
    t.acceptTaskBtn = &accept;
    t.acceptButton = &accept;
    t.cancelDetailBtn = &cancel;
    Bind(accept, t, [](TaskHandler& h) { h.AcceptTask(); });
    Bind(cancel, t, [](TaskHandler& h) { h.CloseDetail(); });

    // The running task.
    GameObject& running = CardPanel(root, "TaskActive", {0, 0}, {940, 1150});
    t.rootActive = &running;
    Header(running, t.active, -90);
    t.taskSubTitle = &Label(running, "SubTitle", "", 36, {0.5f, 1}, {0, -213}, {820, 90}, White75);
    t.active.Duration = &Label(running, "Duration", "", 110, {0.5f, 1}, {0, -325}, {800, 140}, Gold);
    t.active.Duration->bold = true;
    // Higher than on the offer, where the row sits at -60: this card is shorter and carries no
    // needs or vibes above its rewards.
    RewardRow(running, t.active, 60);
    auto& finish = PanelButton(running, "FinishNow", "Finish now", Gold, {0, -220}, {520, 120});
    // Dark text, because the button is gold. The lookup counts on AddButton naming the button's
    // text child "Label".
    finish.gameObject().Find("Label")->GetComponent<ui::Text>()->color = Ink;
    t.skipBtn = &finish;
    t.finishTaskBtn = &finish;
    // The price is right-aligned and ends at x -10, while the unit beside it is left-aligned and
    // starts at 10. The gap between them stays 20 however many digits the price has.
    t.skipPrice =
        &Label(running, "SkipPrice", "", 38, {0.5f, 0.5f}, {-110, -310}, {200, 50}, Gold, render::TextAlign::Right);
    Label(running, "SkipPriceUnit", "gems", 38, {0.5f, 0.5f}, {110, -310}, {200, 50}, White75, render::TextAlign::Left);
    auto& abort = PanelButton(running, "AbortTask", "Abort", Cherry, {-200, -460});
    auto& close = PanelButton(running, "CloseTask", "Close", White20, {200, -460});
    t.abortTaskBtn = &abort;
    t.closeTaskBtn = &close;
    // The flag tells the two finish buttons apart: this one passes false, while "Finish & take" on
    // the warning card passes true.
    Bind(finish, t, [](TaskHandler& h) { h.FinishTaskNow(false); });
    // Goes to the confirmation card first; the abort itself is called from that card's "Abort"
    // button.
    Bind(abort, t, [](TaskHandler& h) { h.OpenAbortWarning(); });
    Bind(close, t, [](TaskHandler& h) { h.CloseActive(); });

    // Another task is running.
    GameObject& warning = CardPanel(root, "TaskWarning", {0, 0}, {900, 820});
    t.rootWarning = &warning;
    Label(warning, "Message", "A task is already running. Finish it now or abort it to take the new one.", 44,
          {0.5f, 1}, {0, -150}, {800, 200});
    auto& finishTake = PanelButton(warning, "FinishAndTake", "Finish & take", Gold, {0, -20}, {560, 120});
    finishTake.gameObject().Find("Label")->GetComponent<ui::Text>()->color = Ink;
    // This card has a skip button and a price text of its own, kept in separate fields from the
    // running card's, so a change of price has to reach both.
    t.skipWarningBtn = &finishTake;
    t.skipPriceWarning =
        &Label(warning, "SkipPrice", "", 38, {0.5f, 0.5f}, {-110, -105}, {200, 50}, Gold, render::TextAlign::Right);
    Label(warning, "SkipPriceUnit", "gems", 38, {0.5f, 0.5f}, {110, -105}, {200, 50}, White75, render::TextAlign::Left);
    auto& abortTake = PanelButton(warning, "AbortAndTake", "Abort & take", Cherry, {0, -220}, {560, 120});
    auto& closeWarning = PanelButton(warning, "CloseWarning", "Close", White20, {0, -350}, {560, 110});
    Bind(finishTake, t, [](TaskHandler& h) { h.FinishTaskNow(true); });
    // True here, where the player wants the new task in place of the old one. The confirmation
    // card calls the same method with false, for an abort with no task to take.
    Bind(abortTake, t, [](TaskHandler& h) { h.AbortActiveTask(true); });
    Bind(closeWarning, t, [](TaskHandler& h) { h.CloseWarning(); });

    // Abort the running task?
    GameObject& abortWarning = CardPanel(root, "AbortWarning", {0, 0}, {860, 560});
    t.rootAbortWarning = &abortWarning;
    Label(abortWarning, "Message", "Abort the running task? It gives nothing.", 46, {0.5f, 1}, {0, -140}, {760, 160});
    auto& yes = PanelButton(abortWarning, "AbortYes", "Abort", Cherry, {-200, -170});
    auto& no = PanelButton(abortWarning, "AbortNo", "Keep it", White20, {200, -170});
    Bind(yes, t, [](TaskHandler& h) { h.AbortActiveTask(false); });
    Bind(no, t, [](TaskHandler& h) { h.CloseAbortWarning(); });

    GameObject& info = CardPanel(root, "TaskInfo", {0, 0}, {600, 300});
    t.rootInfo = &info;
    return t;
}

// Three objects deep: a holder stretched over the canvas carries the service, the arrow under it
// is what the service aims, and the disc with its sign fills the arrow. The sign points right when
// nothing is turned, so a turn of the arrow counts from there.
PointerHandler& BuildEdgePointer(GameObject& canvas) {
    // The service stays awake on its own object while the arrow it aims is hidden.
    GameObject& holder = canvas.scene().CreateObject("EdgePointerAim", &canvas);
    AddRect(holder).Stretch();
    GameObject& arrow = canvas.scene().CreateObject("EdgePointer", &holder);
    // Below the height where the task spots' cards hang, so it covers none of their words.
    auto& rect = AddRect(arrow).Anchor({0.5f, 0.5f}, {450, -300}, {150, 150});
    // As large as the arrow and centred on it, so disc and sign follow when the arrow's rect is
    // moved.
    GameObject& head = AddDecoration(arrow, "Head", Pink, render::ShapeKind::Circle);
    AddRect(head).Anchor({0.5f, 0.5f}, {0, 0}, {150, 150});
    AddLabel(head, "Arrow", "▶", 80).bold = true;
    auto& pointer = holder.AddComponent<PointerHandler>();
    pointer.pointer = &rect;
    return pointer;
}

// The parts stack up from the feet at y 0: the body covers 0 to 1.5 and the head 1.45 to 2.25. The
// head overlaps the body a little and is drawn one order above it. `name` is both the object's
// name and the text shown at the feet, while `identifier` goes only to the click target.
GameObject& BuildCharacter(Scene& scene, const std::string& name, const std::string& identifier, Vec2 position,
                           Color color) {
    GameObject& who = scene.CreateObject(name);
    who.transform().SetLocalPosition({position.x, position.y, 0});
    auto& body = scene.CreateObject("Body", &who).AddComponent<render::SpriteRenderer>();
    body.shape = render::ShapeKind::RoundedRect;
    body.size = {1.0f, 1.5f};
    body.radius = 0.35f;
    body.color = color;
    body.sortingOrder = 3;
    body.transform().SetLocalPosition({0, 0.75f, 0});
    auto& head = scene.CreateObject("Head", &who).AddComponent<render::SpriteRenderer>();
    head.shape = render::ShapeKind::Circle;
    head.size = {0.8f, 0.8f};
    head.color = Color{0.96f, 0.8f, 0.66f, 1};
    head.sortingOrder = 4;
    head.transform().SetLocalPosition({0, 1.85f, 0});
    auto& tag = scene.CreateObject("NameTag", &who).AddComponent<render::WorldText>();
    tag.text = name;
    tag.fontSize = 0.28f;
    tag.size = {2.4f, 0.4f};
    tag.transform().SetLocalPosition({0, -0.3f, 0});
    // Covers -0.05 to 2.45 in height, the whole figure from feet to head. The marker's disc, 0.6
    // wide at y 2.75, begins just where the box ends, and the name tag lies below it.
    auto& box = who.AddComponent<physics::BoxCollider2D>();
    box.size = {1.2f, 2.5f};
    box.offset = {0, 1.2f};
    who.AddComponent<Gameplay::Components::ClickTarget>().identifier = identifier;

    // The indicator sits on the character and only points at the marker, so the marker's object
    // can be switched without touching the component.
    who.AddComponent<ClickIndicator>().indicator = &AddBadge(who, "Marker", {0, 2.75f}, "!");
    return who;
}

// One spot carries three looks, idle, clicked and in progress, each an object of its own with a
// pad and texts so it can be switched as a whole. The coin, the stars and the click target belong
// to the spot itself and do not depend on the look. `name` also serves as the target's identifier,
// so it should differ between spots.
ClickTaskTarget& BuildShortTaskSpot(Scene& scene, const std::string& name, Vec2 position,
                                    Core::Services::TaskPtr task) {
    GameObject& spot = scene.CreateObject(name);
    spot.transform().SetLocalPosition({position.x, position.y, 0});
    auto& collider = spot.AddComponent<physics::BoxCollider2D>();
    // Taller than the pad by 0.1 above and below, so a tap just off its edge still counts.
    collider.size = {1.8f, 1.3f};
    auto& target = spot.AddComponent<ClickTaskTarget>();
    target.identifier = name;
    target.taskInfo = task;

    // Each pad has the same size and place, so a change of look does not shift the spot. Order 2
    // leaves room for the bar at 4 and the texts at 5.
    const auto look = [&](const std::string& lookName, Color color) -> GameObject& {
        GameObject& o = scene.CreateObject(lookName, &spot);
        auto& pad = o.AddComponent<render::SpriteRenderer>();
        pad.shape = render::ShapeKind::RoundedRect;
        pad.size = {1.8f, 1.1f};
        pad.radius = 0.25f;
        pad.color = color;
        pad.sortingOrder = 2;
        return o;
    };
    // Returns a pointer so that a text which changes later can go straight into a field of the
    // target; for the fixed hints the result is dropped.
    const auto text = [&](GameObject& parent, const std::string& textName, const std::string& content, float y) {
        auto& t = scene.CreateObject(textName, &parent).AddComponent<render::WorldText>();
        t.text = content;
        t.fontSize = 0.22f;
        t.size = {1.7f, 0.4f};
        t.sortingOrder = 5;
        t.transform().SetLocalPosition({0, y, 0});
        return &t;
    };
    GameObject& idle = look("Place", White25);
    target.rootPlace = &idle;
    target.labelTaskName = text(idle, "TaskName", "", 0.15f);
    text(idle, "Hint", "tap", -0.2f);
    GameObject& clicked = look("Clicked", Pink);
    target.rootClicked = &clicked;
    text(clicked, "Hint", "tap again to start", 0);
    GameObject& progress = look("Progress", Color{0.2f, 0.14f, 0.3f, 0.9f});
    target.rootProgress = &progress;
    target.labelCountdown = text(progress, "Countdown", "", 0.25f);
    GameObject& bar = scene.CreateObject("Bar", &progress);
    // The left end of the bar: a full length of 1.6 from -0.8 reaches 0.8 and leaves 0.1 of the
    // pad free on each side.
    bar.transform().SetLocalPosition({-0.8f, -0.2f, 0});
    auto& fill = bar.AddComponent<render::SpriteRenderer>();
    fill.shape = render::ShapeKind::Rect;
    // The width is divided by `scaleFull`, so the bar is 1.6 long when its x scale equals that
    // value. A new full length goes into the 1.6 here, and the start at -0.8 has to follow it.
    fill.size = {1.6f / ClickTaskTarget::scaleFull, 0.22f};
    // The pivot on the left edge makes a change of scale grow the bar to the right only. A centred
    // pivot would push it out to both sides.
    fill.pivot = {0, 0.5f};
    fill.color = Gold;
    fill.sortingOrder = 4;
    target.progressImg = &bar;
    // Orders 6 for the disc and 7 for the sign put the coin above the pad, the bar and the texts
    // of all three looks.
    GameObject& coin = AddBadge(spot, "Coin", {0, 0.4f}, "$",
                                {.color = Gold, .size = 0.8f, .fontSize = 0.45f, .markColor = Ink, .sortingOrder = 6});
    // A little larger than the coin, whose disc has a radius of 0.4, which makes a small target
    // easier to hit.
    coin.AddComponent<physics::CircleCollider2D>().radius = 0.5f;  // the coin hops off the spot
    coin.layer = physics::LayerMask::Clickable;
    target.rootMoney = &coin;
    auto& stars = spot.AddComponent<render::ParticleSystem>();
    // Nothing comes out by itself: no loop, no start on awake and no steady rate. The stars come
    // from the burst alone, once the system is told to play.
    stars.looping = false;
    stars.playOnAwake = false;
    stars.rateOverTime = 0;
    stars.bursts = {{0, 14}};
    stars.startColor = Gold;
    target.starParticle = &stars;
    return target;
}

}  // namespace Tessarin::Corvantine::Scenes
