/*
 * Builds the friends and rivals screen and connects it to one Friendlist component. Sprites are
 * defined first, then the catalogs are filled from the game database, and then the widgets are
 * created and their addresses stored in the component. Friends and rivals each have a detail panel
 * and a card grid, placed in the same two areas, so the tabs switch between sets rather than move
 * anything. The cards themselves are made later through two functions stored in the component.
 * Without a database the layout is still built, with empty catalogs.
 */
#include "game/scenes/FriendListScene.h"

#include "engine/render/SpriteRegistry.h"
#include "engine/ui/LayoutGroup.h"
#include "game/gameplay/contexts/Friendlist.h"
#include "game/scenes/FriendSprites.h"
#include "game/scenes/FriendWidgets.h"
#include "game/scenes/LookSprites.h"
#include "game/scenes/SceneData.h"
#include "game/scenes/SceneKit.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using namespace Palette;
using Core::Data::Actor;
using Gameplay::Contexts::Friendlist;
using Gameplay::Contexts::FriendTabType;

namespace {
// Portraits exist for every actor from the first friend on.
constexpr int FirstPortraitActor = static_cast<int>(Actor::MayaOrtiz);
// ActorNames is indexed by the actor's enum value, so the count covers everything from the first
// friend to the last name. If the first friend had value 3 and there were 20 names, this would
// give 17 portraits, for values 3 to 19.
constexpr int PortraitCount = static_cast<int>(Core::Data::ActorNames.size()) - FirstPortraitActor;

// The dash is a placeholder shown until real text is set. pos is the centre of the box, so
// left-aligned text starts at pos.x minus half the width: x 190 with width 560 begins at -90.
ui::Text& AddLine(GameObject& parent, const std::string& name, float size, Vec2 pos, Vec2 box,
                  Color color = Color::White(), render::TextAlign align = render::TextAlign::Left) {
    auto& label = AddLabel(parent, name, "-", size, color);
    label.align = align;
    AddRect(label.gameObject()).Anchor({0.5f, 0.5f}, pos, box);
    return label;
}

// The picture of whoever plays that actor, a character first.
std::string IconOf(const Core::Data::GameDatabase* world, Actor actor) {
    // An empty string is the answer both without a database and when nobody in it plays the actor.
    if (!world) return {};
    for (size_t i = 0; i < world->Characters().Size(); ++i)
        if (world->Characters().At(i)->Actor == actor) return world->Characters().At(i)->Icon;
    for (size_t i = 0; i < world->Rivals().Size(); ++i)
        if (world->Rivals().At(i)->Actor == actor) return world->Rivals().At(i)->Icon;
    return {};
}

// The result is ordered by actor, so entry i belongs to the actor with value FirstPortraitActor +
// i; code that picks a portrait can rely on that offset. One is made for each actor whether or not
// the database has a picture, and all start hidden. The prefix keeps the names of the friend and
// rival sets apart.
std::vector<Ref<GameObject>> AddPortraits(GameObject& parent, const std::string& prefix,
                                          const Core::Data::GameDatabase* world) {
    std::vector<Ref<GameObject>> roots;
    for (int i = 0; i < PortraitCount; ++i) {
        const auto actor = static_cast<Actor>(FirstPortraitActor + i);
        GameObject& p = AddPortrait(parent, prefix + std::string(Core::Data::ActorNames[static_cast<size_t>(actor)]),
                                    actor, {-300, 40}, 300, IconOf(world, actor));
        p.SetActive(false);
        roots.emplace_back(&p);
    }
    return roots;
}

// Friend and rival details share this exact spot, from 320 to 1080 below the top of the screen.
// That starts 15 under the tab bar, which ends at 305.
GameObject& AddDetailPanel(GameObject& canvas, const std::string& name) {
    GameObject& panel = AddPanel(canvas, name, Card, render::ShapeKind::RoundedRect, 48);
    AddRect(panel).Anchor({0.5f, 1}, {0, -700}, {1000, 760});
    return panel;
}

// The component receives plain pointers to the widgets made here, so renaming an object does no
// harm but removing one means clearing its field in Friendlist too. The world is needed only while
// the portraits are created.
void BuildFriendDetail(GameObject& canvas, Friendlist& list, const std::shared_ptr<const Core::Data::SO::Rules>& rules,
                       const Core::Data::GameDatabase* world) {
    GameObject& info = AddDetailPanel(canvas, "FriendInfo");
    list.friendInfoRoot = &info;
    list.npcSpineRoots = AddPortraits(info, "Portrait_", world);
    auto& name = AddLine(info, "DetailName", 60, {190, 270}, {560, 80});
    name.bold = true;
    list.detailNpcNameText = &name;
    list.detailLocationText = &AddLine(info, "DetailPlace", 38, {190, 195}, {560, 60}, White75);
    list.detailRelationshipLevelText = &AddLine(info, "DetailLevel", 44, {190, 120}, {560, 60}, Pink);
    list.detailRelationshipMeter = &AddHeartMeter(info, {160, 40}, 70, rules);
    // Three tags would sit at -300, 0 and 300, each 280 wide with gaps of 20. The loop follows the
    // array's size, but the spacing does not adapt to it.
    for (size_t i = 0; i < list.detailTagTexts.size(); ++i) {
        auto& tag = AddLine(info, "Tag" + std::to_string(i), 38, {-300 + static_cast<float>(i) * 300, -160}, {280, 70},
                            Color{1, 0.76f, 0.88f, 1}, render::TextAlign::Center);
        tag.bold = true;
        list.detailTagTexts[i] = &tag;
    }
    // Side stories unlock with the friendship: met, then two deeper levels.
    const char* titles[3] = {"Side story I", "Side story II", "Side story III"};
    // titles is read with the same index, so sideStoryChapters must not hold more than three
    // entries unless a title is added for each.
    for (size_t i = 0; i < list.sideStoryChapters.size(); ++i) {
        GameObject& row =
            AddPanel(info, "Chapter" + std::to_string(i + 1), Black25, render::ShapeKind::RoundedRect, 24);
        AddRect(row).Anchor({0.5f, 0.5f}, {-310 + static_cast<float>(i) * 310, -290}, {290, 110});
        auto& title = AddLabel(row, "Title", titles[i], 32);
        AddRect(title.gameObject()).Anchor({0.5f, 0.5f}, {-25, 0}, {220, 100});
        GameObject& check = AddPanel(row, "Checkmark", Color{0.45f, 0.85f, 0.55f, 1}, render::ShapeKind::Circle);
        AddRect(check).Anchor({1, 0.5f}, {-40, 0}, {46, 46});
        // The lock takes the same place at the row's right edge as the checkmark and is added
        // after it, so it covers the mark whenever both are active. Both pointers are stored with
        // the row so they can be switched separately.
        GameObject& lock = AddPanel(row, "Lock", Color{0.55f, 0.55f, 0.60f, 1}, render::ShapeKind::RoundedRect, 8);
        AddRect(lock).Anchor({1, 0.5f}, {-40, 0}, {42, 42});
        list.sideStoryChapters[i] = {&row, &check, &lock};
    }
}

// Mirrors the friend panel but needs no rules, because rivals have no heart meter.
void BuildRivalDetail(GameObject& canvas, Friendlist& list, const Core::Data::GameDatabase* world) {
    GameObject& info = AddDetailPanel(canvas, "RivalInfo");
    list.rivalInfoRoot = &info;
    list.rivalSpineRoots = AddPortraits(info, "RivalPortrait_", world);
    auto& name = AddLine(info, "RivalName", 60, {190, 270}, {560, 80});
    name.bold = true;
    list.rivalNameText = &name;
    list.rivalLocationText = &AddLine(info, "RivalPlace", 38, {190, 195}, {560, 60}, White75);
    // Captions get their fixed text straight away, and no pointer to them is kept. Their box
    // starts at 100 - 190 = -90, the same left edge as the name and place lines, while the value
    // beside it starts at 330 - 150 = 180.
    AddLine(info, "FollowersCaption", 34, {100, 120}, {380, 50}, White75).text = "Followers";
    list.rivalFollowersText = &AddLine(info, "RivalFollowers", 44, {330, 120}, {300, 60}, Pink);
    AddLine(info, "BirthdayCaption", 34, {100, 55}, {380, 50}, White75).text = "Birthday";
    list.rivalBirthdayText = &AddLine(info, "RivalBirthday", 38, {330, 55}, {300, 60});
    list.rivalOccupationText = &AddLine(info, "RivalOccupation", 38, {190, -10}, {560, 60}, White75);
    auto& summary = AddLine(info, "RivalSummary", 36, {0, -240}, {900, 230});
    // Clears the dash, so an unfilled summary shows nothing. Aligning to the top keeps the first
    // line in place when the text is short.
    summary.text.clear();
    summary.valign = render::TextVAlign::Top;
    list.rivalSummaryText = &summary;
}

GameObject& AddCardGrid(GameObject& canvas, const std::string& name) {
    GameObject& root = AddBox(canvas, name, {0, 0}, {1000, 760});
    // A small gap under the detail panel above.
    AddRect(root).Anchor({0.5f, 0}, {0, 440}, {1000, 760});
    // Two columns use the full width: 485 + 30 + 485 = 1000. Four rows take 4 * 170 + 3 * 22 = 746
    // of the 760 available, so a fifth would run out below the box.
    auto& grid = root.AddComponent<ui::GridLayoutGroup>();
    grid.cellSize = {485, 170};
    grid.spacing = {30, 22};
    grid.constraint = ui::GridLayoutGroup::Constraint::FixedColumnCount;
    grid.constraintCount = 2;
    return root;
}
}  // namespace

void BuildFriendList(Scene& scene) {
    DefineLookSprites(scene.name());
    auto& cam = AddCamera(scene, 5, Night);
    GameObject& root = scene.CreateObject("Friendlist");
    auto& list = root.AddComponent<Friendlist>();
    list.kamera = &cam;
    const SceneData data(scene.name());
    const auto rules = data.Load<Core::Data::SO::Rules>("rules/Rules");
    const auto world = data.World();
    // Must come before the detail panels are built, because the portraits there are given these
    // sprites' names.
    if (world) DefinePortraitSprites(*world, scene.name());
    if (world) {
        // Aliasing pointers keep the database, and the places the assets link to, alive.
        for (size_t i = 0; i < world->Characters().Size(); ++i)
            list.npcCatalog.emplace_back(world, world->Characters().At(i).get());
        for (size_t i = 0; i < world->Rivals().Size(); ++i)
            list.rivalCatalog.emplace_back(world, world->Rivals().At(i).get());
        // Calling front() on an empty vector is undefined, so with no rivals the default is left
        // as it was.
        if (!list.rivalCatalog.empty()) list.defaultRival = list.rivalCatalog.front();
    }

    GameObject& canvas = AddCanvas(scene, "Canvas", 10);
    GameObject& background = AddPanel(canvas, "Background", Night, render::ShapeKind::Gradient);
    list.background = background.GetComponent<ui::Image>();
    list.background->color2 = Color{0.22f, 0.10f, 0.28f, 1};
    // The first colour equals the one the background starts with.
    list.backgrounds = {Night, Color{0.16f, 0.06f, 0.10f, 1}};

    auto& title = AddLabel(canvas, "FriendListTitle", "Friend", 72);
    title.bold = true;
    AddRect(title.gameObject()).Anchor({0.5f, 1}, {0, -110}, {700, 110});
    list.title = &title;
    auto& exit = AddButton(canvas, "FriendListExit", "Back", White18, {0, 0}, {220, 100});
    AddRect(exit.gameObject()).Anchor({0, 1}, {150, -110}, {220, 100});
    // The handlers copy this pointer, so they stay valid after the function returns for as long as
    // the component exists.
    Friendlist* self = &list;
    exit.AddListener([self] { self->ExitFriendlist(); });

    GameObject& tabBar = AddPanel(canvas, "TabBar", White06, render::ShapeKind::RoundedRect, 50);
    AddRect(tabBar).Anchor({0.5f, 1}, {0, -250}, {720, 110});
    list.tabBackgroundImage = tabBar.GetComponent<ui::Image>();
    list.friendTabBackgroundSprite = White06;
    list.rivalTabBackgroundSprite = Color{0.6f, 0.15f, 0.2f, 0.25f};
    const std::pair<FriendTabType, const char*> tabDefs[] = {{FriendTabType::Friend, "Friends"},
                                                             {FriendTabType::Rival, "Rivals"}};
    // Two tabs of 340 at -180 and 180 leave a gap of 20 and span 700 of the bar's 720.
    float x = -180;
    for (const auto& [tab, label] : tabDefs) {
        auto& button = AddButton(tabBar, std::string("Tab") + label, label, Color::White(), {x, 0}, {340, 90});
        auto& t = button.gameObject().AddComponent<Gameplay::Components::FriendTab>();
        t.currentTab = tab;
        t.tabIcon = render::SpriteRegistry::Find(TabSprite);
        t.selectedTabIcon = render::SpriteRegistry::Find(TabSelectedSprite);
        // The tab reports its own type, so one handler serves both buttons.
        t.onTabSelected = [self](FriendTabType value) { self->SetTab(value); };
        list.tabs.emplace_back(&t);
        x += 360;
    }

    // A raw pointer is enough here: the database is only read during the call, and IconOf returns
    // icon names by value. Lasting ownership lies with the catalogs.
    BuildFriendDetail(canvas, list, rules, world.get());
    BuildRivalDetail(canvas, list, world.get());
    GameObject& friendCards = AddCardGrid(canvas, "FriendCards");
    list.friendCardRoot = &friendCards;
    list.cardParent = &friendCards;
    // Capturing rules by value holds a share of them, so cards created long after this function
    // ends can still use them.
    list.cardPrefab = [rules](GameObject& parent) -> Gameplay::Components::FriendCardView& {
        return AddFriendCard(parent, rules);
    };
    GameObject& rivalCards = AddCardGrid(canvas, "RivalCards");
    list.rivalCardRoot = &rivalCards;
    list.rivalCardParent = &rivalCards;
    list.rivalCardPrefab = [](GameObject& parent) -> Gameplay::Components::RivalCardView& {
        return AddRivalCard(parent);
    };
}

}  // namespace Tessarin::Corvantine::Scenes
