/*
 * Assembles the whole live show scene around one LiveGame component: sprites and data first, then
 * the world, then the canvas with its layers. Each builder creates its objects and stores
 * references to them in LiveGame or its helpers, while the buttons call back into those same
 * components. Build order matters twice over: fields such as the plus sprite and the stage data
 * are read by later builders, and objects added later to the canvas cover the earlier ones.
 * Without stage data the stage screen is left out, and the remaining parts are still built.
 */
#include "game/scenes/LiveScene.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/data/GameDatabase.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/gameplay/components/CurrencyAnimation.h"
#include "game/gameplay/components/SelectStageLive.h"
#include "game/gameplay/contexts/LiveGame.h"
#include "game/gameplay/services/LivePreparation.h"
#include "game/gameplay/services/TargetTapManager.h"
#include "game/scenes/FriendSprites.h"
#include "game/scenes/HudPrefab.h"
#include "game/scenes/LiveArt.h"
#include "game/scenes/LivePrefabs.h"
#include "game/scenes/PlayerAvatar.h"
#include "game/scenes/SceneData.h"
#include "game/scenes/SceneKit.h"

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using namespace Palette;
using Gameplay::Services::LivePreparation;
using render::ShapeKind;
using render::SpriteRegistry;
using Tessarin::Scripts::Runtime::Gameplay::Contexts::LiveGame;

namespace {

// Creates a label and anchors its rect, the text counterpart of AddPicture.
ui::Text& Label(GameObject& parent, const std::string& name, const std::string& text, float size, Vec2 anchor, Vec2 pos,
                Vec2 box, Color color = Color::White()) {
    auto& label = AddLabel(parent, name, text, size, color);
    AddRect(label.gameObject()).Anchor(anchor, pos, box);
    return label;
}

// Makes a panel with a canvas group, which is returned so that LiveGame can fade or block the
// screen as a unit. The lower gradient colour takes the background's alpha, so a translucent panel
// is equally translucent from top to bottom.
ui::CanvasGroup& Screen(GameObject& parent, const std::string& name, Color background) {
    GameObject& go = AddPanel(parent, name, background, ShapeKind::Gradient);
    go.GetComponent<ui::Image>()->color2 = Color{0.22f, 0.09f, 0.30f, background.a};
    return go.AddComponent<ui::CanvasGroup>();
}

// AddButton is given a zero offset and the rect is then anchored where the caller wants it, for
// example to a screen corner. The handler is forwarded, so a temporary lambda is moved instead of
// copied.
template <class F>
ui::Button& Button(GameObject& parent, const std::string& name, const std::string& text, Color color, Vec2 anchor,
                   Vec2 pos, Vec2 size, F&& onClick) {
    auto& b = AddButton(parent, name, text, color, {0, 0}, size);
    AddRect(b.gameObject()).Anchor(anchor, pos, size);
    b.AddListener(std::forward<F>(onClick));
    return b;
}

// Three invited-friend slots in a row.
std::vector<Ref<ui::Image>> FriendSlots(GameObject& parent, const std::string& name, Vec2 anchor, Vec2 pos,
                                        const render::Sprite* plus) {
    // Slots are stored from left to right, at pos.x - 150, pos.x and pos.x + 150, with 30 units
    // between the circles. They start with the plus picture, the look of a free place.
    std::vector<Ref<ui::Image>> slots;
    for (int k = 0; k < 3; ++k) {
        auto& slot = AddPicture(parent, name + std::to_string(k), anchor, {pos.x + (k - 1) * 150.0f, pos.y}, {120, 120},
                                Color::White(), ShapeKind::Circle);
        slot.sprite = plus;
        slots.emplace_back(&slot);
    }
    return slots;
}

// Sets up what lives in the world and not on the canvas: the room background, the player's avatar
// and the hearts. The room's sprite is not chosen here; LiveGame gets the renderer through bgRoom.
void BuildWorld(Scene& scene, LiveGame& live) {
    GameObject& room = scene.CreateObject("Room");
    auto& bg = room.AddComponent<render::SpriteRenderer>();
    bg.size = {6, 10};
    // The low order keeps the room behind the other world pictures, such as the hearts at 8.
    bg.sortingOrder = -10;
    live.bgRoom = &bg;

    auto& human = AddWorldAvatar(scene, "Avatar", {0, -4.3f, 0}, 5);
    // The avatar is the first service in the list at this point. BuildLiveGame later puts two
    // others in front of it.
    live.services.push_back(&human);

    GameObject& sparkles = scene.CreateObject("LikeParticles");
    sparkles.transform().SetLocalPosition({0, -1.5f, 0});
    auto& particles = sparkles.AddComponent<render::ParticleSystem>();
    // The emitter stays quiet after loading and has to be started through particleLike.
    particles.playOnAwake = false;
    particles.sortingOrder = 8;
    // Hearts rising from the player while the bonus likes climb.
    particles.startColor = Pink;
    // Fading to the same pink at alpha 0 lets the hearts dissolve without changing hue.
    particles.endColor = Pink.WithAlpha(0);
    particles.startSize = {0.12f, 0.22f};
    particles.startSpeed = {0.8f, 1.6f};
    particles.startLifetime = {1.2f, 2.0f};
    particles.direction = 90;
    particles.spread = 70;
    particles.shapeRadius = 0.6f;
    particles.rateOverTime = 6;
    live.particleLike = &particles;
}

// Builds the screen seen while the show runs: top bar, leave button and comment list. It also
// gives the tap manager its target template, so the manager has to exist before this call.
void BuildShow(GameObject& canvas, LiveGame& live, TargetTapManager& targets) {
    GameObject& show = canvas.scene().CreateObject("Show", &canvas);
    AddRect(show).Stretch();
    GameObject& bar = AddPanel(show, "TopBar", Black35);
    AddRect(bar).Anchor({0.5f, 1}, {0, -110}, {1080, 220});
    auto& viewers = AddPicture(bar, "ViewerBadge", {0, 0.5f}, {170, 20}, {260, 90}, Color{0.9f, 0.2f, 0.3f, 1},
                               ShapeKind::RoundedRect);
    viewers.radius = 45;
    Label(viewers.gameObject(), "LiveTag", "LIVE", 34, {0, 0.5f}, {55, 0}, {100, 60}).bold = true;
    live.labelViewer = &Label(viewers.gameObject(), "Viewers", "0", 36, {1, 0.5f}, {-70, 0}, {130, 60});
    live.timeDisplay = &Label(bar, "Time", "", 64, {0.5f, 0.5f}, {0, 30}, {300, 90});
    live.timeDisplay->bold = true;
    live.textStage = &Label(bar, "StageName", "", 36, {0.5f, 0.5f}, {0, -45}, {600, 50}, White70);
    auto& like = AddPicture(bar, "LikeIcon", {1, 0.5f}, {-250, 20}, {70, 70}, Color::White());
    like.sprite = SpriteRegistry::Find("sprites/live/like");
    live.labelLike = &Label(bar, "Likes", "0", 56, {1, 0.5f}, {-120, 20}, {190, 80});
    live.labelLike->bold = true;
    // The text colour starts at alpha 0, so nothing shows until LiveGame raises it for a gain of
    // likes.
    live.plusTextLikeEffect =
        &Label(show, "PlusLikes", "", 60, {1, 1}, {-160, -270}, {200, 80}, Color{1, 0.6f, 0.8f, 0});
    live.plusTextLikeEffect->bold = true;

    // The handlers in this scene capture LiveGame by reference. It sits on the scene's root
    // object, so it must stay in place for as long as these buttons can be clicked.
    auto& leave =
        Button(show, "BackButtonLive", "Leave", White12, {0, 1}, {110, -275}, {180, 80}, [&live] { live.ExitLive(); });
    live.backButtonLive = &leave.gameObject();

    targets.prefabTarget = TargetTemplate();

    GameObject& comments = canvas.scene().CreateObject("Comments", &show);
    // The box is just tall enough for five comments: 5 * 120 + 4 * 12 = 648 of its 660 units. With
    // LowerLeft alignment a shorter list rests on the bottom edge.
    AddRect(comments).Anchor({0, 0}, {390, 390}, {720, 660});
    auto& list = comments.AddComponent<ui::VerticalLayoutGroup>();
    list.spacing = 12;
    list.childAlignment = ui::TextAnchor::LowerLeft;
    live.rootComment = &comments;
    live.prefabComment = CommentRowTemplate();
}

// Needs live.dataLive to be set, as it is dereferenced below, and live.plusSprite for the friend
// slots. The count must not exceed the number of stages in that data.
void BuildStageScreen(GameObject& canvas, LiveGame& live, LivePreparation& prep, size_t stageCount) {
    auto& panel = Screen(canvas, "PanelSelectStage", Night);
    live.panelSelectStage = &panel;
    GameObject& screen = panel.gameObject();
    GameObject& stages = screen.scene().CreateObject("StageScreen", &screen);
    // The stage screen and the preparation view are siblings under one panel. LivePreparation
    // holds both roots, so it can exchange them while the panel itself stays as it is.
    prep.rootGameplay = &AddRect(stages).Stretch();

    auto& exit =
        Button(stages, "ExitLive", "Exit", White12, {0, 1}, {110, -90}, {180, 80}, [&live] { live.ExitLive(); });
    live.exitLiveButton = &exit.gameObject();
    live.labelName = &Label(stages, "PlayerName", "", 44, {0.5f, 1}, {0, -70}, {600, 60});
    live.labelName->bold = true;
    Label(stages, "FollowersCaption", "Followers", 30, {1, 1}, {-130, -60}, {220, 40}, White70);
    live.labelFollowers = &Label(stages, "PlayerFollowers", "", 44, {1, 1}, {-130, -105}, {220, 54});
    Label(stages, "Title", "Choose your stage", 60, {0.5f, 1}, {0, -235}, {1000, 90}).bold = true;

    // The order Charm, Beauty, Talent is shared by the chips, by CurrentStatText and by the
    // preparation rows further down. Change it in one place and the captions no longer match their
    // values.
    const char* statNames[3] = {"Charm", "Beauty", "Talent"};
    for (size_t i = 0; i < 3; ++i) {
        // The index is converted before 1 is subtracted; with the unsigned i, 0 - 1 would wrap to
        // a huge number. The chips land at x = -300, 0 and 300.
        const float x = (static_cast<float>(i) - 1) * 300;
        auto& chip = AddPicture(stages, std::string("Stat") + statNames[i], {0.5f, 1}, {x, -340}, {260, 100}, White12,
                                ShapeKind::RoundedRect);
        chip.radius = 30;
        Label(chip.gameObject(), "Caption", statNames[i], 28, {0.5f, 0.5f}, {0, 22}, {240, 40}, White70);
        live.CurrentStatText[i] = &Label(chip.gameObject(), "Value", "0", 40, {0.5f, 0.5f}, {0, -20}, {240, 50});
    }

    GameObject& view = stages.scene().CreateObject("StageScroll", &stages);
    AddRect(view).Anchor({0.5f, 0.5f}, {0, 150}, {1080, 760});
    // The mask needs a graphic to take its shape from. This one is fully clear and also hidden by
    // showMaskGraphic, so it only clips the cards.
    auto& viewImage = view.AddComponent<ui::Image>();
    viewImage.color = Clear;
    view.AddComponent<ui::Mask>().showMaskGraphic = false;
    auto& scroll = view.AddComponent<ui::ScrollRect>();
    scroll.vertical = false;
    GameObject& content = stages.scene().CreateObject("Stages", &view);
    // The width holds the cards plus a 56 margin: four stages give 56 + 4 * 536 = 2200, of which
    // the view shows 1080. The left pivot keeps the first card at the view's left edge, whatever
    // the count.
    auto& contentRect = AddRect(content).Anchor({0, 0.5f}, {0, 0}, {56 + stageCount * StageCardPitch, 740}, {0, 0.5f});
    scroll.content = &contentRect;
    scroll.viewport = view.GetComponent<ui::RectTransform>();
    live.parentStages = &contentRect;
    const auto& data = *live.dataLive;
    for (size_t i = 0; i < stageCount; ++i) {
        // Cards are made in the order of StatStages, so stagesLive[i] always shows stage i. Each
        // card gets as many chips as its stage has tags.
        auto& card = AddStageCard(content, static_cast<int>(i), data.StatStages[i].TagsStages.size());
        live.stagesLive.emplace_back(&card);
    }

    Label(stages, "FriendsCaption", "Friends joining", 34, {0.5f, 0.5f}, {0, -290}, {600, 50}, White70);
    // The invited friends appear twice, here and in the preparation view as UsedNPCImagesB. Both
    // lists have three slots in the same order.
    live.UsedNPCImagesA = FriendSlots(stages, "InvitedA", {0.5f, 0.5f}, {0, -385}, live.plusSprite);
    Button(stages, "Invite", "Invite", Card, {0.5f, 0}, {-330, 400}, {300, 110}, [&live] { live.InviteNPC(); });
    Button(stages, "Prepare", "Prepare", Card, {0.5f, 0}, {0, 400}, {300, 110}, [&prep] { prep.OpenPreparation(); });
    Button(stages, "Wardrobe", "Wardrobe", Card, {0.5f, 0}, {330, 400}, {300, 110}, [&live] { live.OpenWardrobe(); });
    Button(stages, "PlayLive", "Go Live!", Pink, {0.5f, 0}, {0, 210}, {640, 150}, [&live] { live.PlayLive(); });

    // The preparation panel, in place of the stage screen.
    GameObject& prepRoot = screen.scene().CreateObject("Preparation", &screen);
    prep.rootPrep = &AddRect(prepRoot).Stretch();
    Label(prepRoot, "Title", "Get ready", 60, {0.5f, 1}, {0, -235}, {1000, 90}).bold = true;
    Label(prepRoot, "Hint", "Your stats with today's outfit", 34, {0.5f, 1}, {0, -310}, {1000, 50}, White70);
    // Pointers to the Ref fields let one loop fill three separate members of LivePreparation.
    // Their order has to match statNames.
    Ref<ui::Text>* values[3] = {&prep.charm, &prep.beauty, &prep.talent};
    for (size_t i = 0; i < 3; ++i) {
        // The rows are centred at y = 420, 250 and 80. At 140 high, that leaves 30 units between
        // them.
        auto& row = AddPicture(prepRoot, std::string("Row") + statNames[i], {0.5f, 0.5f}, {0, 420 - i * 170.0f},
                               {800, 140}, White12, ShapeKind::RoundedRect);
        row.radius = 40;
        auto& name = Label(row.gameObject(), "Name", statNames[i], 44, {0, 0.5f}, {220, 0}, {360, 60});
        name.align = render::TextAlign::Left;
        *values[i] = &Label(row.gameObject(), "Value", "0", 56, {1, 0.5f}, {-120, 0}, {200, 70});
        (*values[i])->bold = true;
    }
    Label(prepRoot, "FriendsCaption", "Friends joining", 34, {0.5f, 0.5f}, {0, -80}, {600, 50}, White70);
    live.UsedNPCImagesB = FriendSlots(prepRoot, "InvitedB", {0.5f, 0.5f}, {0, -180}, live.plusSprite);
    Button(prepRoot, "PrepWardrobe", "Change outfit", Card, {0.5f, 0}, {0, 560}, {560, 120},
           [&live] { live.OpenWardrobe(); });
    Button(prepRoot, "ClosePreparation", "Back", Card, {0.5f, 0}, {-250, 400}, {400, 120},
           [&prep] { prep.ClosePreparation(); });
    Button(prepRoot, "PrepPlayLive", "Go Live!", Pink, {0.5f, 0}, {250, 400}, {400, 120}, [&live] { live.PlayLive(); });
}

// Builds the panel with the scrolling list of friends. The rows are not made here: LiveGame
// receives the container and the row template and adds them itself.
void BuildInvitePanel(GameObject& canvas, LiveGame& live) {
    auto& panel = Screen(canvas, "PanelFriendList", Color{0.08f, 0.06f, 0.13f, 0.97f});
    live.panelFriendList = &panel;
    GameObject& p = panel.gameObject();
    Label(p, "Title", "Invite friends", 60, {0.5f, 1}, {0, -235}, {1000, 90}).bold = true;
    Label(p, "Hint", "Up to three friends join your show. A green mark is a theme of this stage.", 32, {0.5f, 1},
          {0, -320}, {960, 90}, White70);
    // The rows scroll in a view that ends above "Done": every friend met makes one row.
    GameObject& view = p.scene().CreateObject("FriendScroll", &p);
    // Hangs from 390 below the top and is 1920 - 390 - 300 = 1230 high, so it ends 300 above the
    // bottom. The "Done" button reaches up to 200 + 65 = 265 and is never covered.
    AddRect(view).Anchor({0.5f, 1}, {0, -390}, {960, 1920 - 390 - 300}, {0.5f, 1});
    auto& viewImage = view.AddComponent<ui::Image>();
    viewImage.color = Clear;
    view.AddComponent<ui::Mask>().showMaskGraphic = false;
    GameObject& list = p.scene().CreateObject("FriendList", &view);
    // The height starts at 0 and is set by the size fitter. The top pivot makes the list grow
    // downwards, so its first row stays in place as rows are added.
    auto& listRect = AddRect(list).Anchor({0.5f, 1}, {0, 0}, {960, 0}, {0.5f, 1});
    auto& layout = list.AddComponent<ui::VerticalLayoutGroup>();
    layout.spacing = 20;
    layout.childAlignment = ui::TextAnchor::UpperCenter;
    // The preferred height comes from the rows' layout elements: six rows need 6 * 170 + 5 * 20 =
    // 1120 and fit the view, while seven need 1310 and scroll.
    list.AddComponent<ui::ContentSizeFitter>().verticalFit = ui::ContentSizeFitter::FitMode::PreferredSize;
    auto& scroll = view.AddComponent<ui::ScrollRect>();
    scroll.content = &listRect;
    scroll.viewport = view.GetComponent<ui::RectTransform>();
    scroll.horizontal = false;
    live.friendListContainer = &list;
    live.friendPrefab = InviteRowTemplate();
    Button(p, "CloseInvite", "Done", Pink, {0.5f, 0}, {0, 200}, {500, 130}, [&live] { live.ClosePanelInviteNPC(); });
}

// Icons that fly from a hit to the like label and from the reward to the player's followers.
void BuildFlights(GameObject& canvas, LiveGame& live) {
    // A stretched layer of its own lets the icons cross from one screen's elements to another's
    // without being bound to either parent.
    GameObject& layer = canvas.scene().CreateObject("Flights", &canvas);
    AddRect(layer).Stretch();
    auto& flights = layer.AddComponent<Gameplay::Components::CurrencyAnimation>();
    AddFlightIcons(layer, flights);
    live.currencyAnimation = &flights;
}

// Builds the end screen with blank pictures and zero values. Which rank sprites appear depends on
// the show, so LiveGame gets references to the images and sets them later.
void BuildResultPanel(GameObject& canvas, LiveGame& live) {
    auto& panel = Screen(canvas, "PanelResult", Color{0.08f, 0.06f, 0.13f, 0.96f});
    live.panelResult = &panel;
    GameObject& p = panel.gameObject();
    Label(p, "Title", "Show over!", 68, {0.5f, 1}, {0, -235}, {1000, 100}).bold = true;
    // The two shine layers and the badge share the centre (0, 420) and are added from back to
    // front. The shine is 620 wide against 340 for the badge, so it stands out on all sides.
    live.shineBaseImage = &AddPicture(p, "ShineBase", {0.5f, 0.5f}, {0, 420}, {620, 620}, Color::White());
    live.shineFrontImage = &AddPicture(p, "ShineFront", {0.5f, 0.5f}, {0, 420}, {620, 620}, Color::White());
    live.rankResultImage = &AddPicture(p, "RankBadge", {0.5f, 0.5f}, {0, 420}, {340, 340}, Color::White());
    live.rankResultLetter =
        &Label(live.rankResultImage->gameObject(), "Letter", "", 170, {0.5f, 0.5f}, {0, 0}, {340, 340});
    live.rankResultLetter->bold = true;
    // The banner's upper edge is at 170 + 65 = 235 and the badge ends at 420 - 170 = 250, so the
    // two never touch.
    live.textResultImage = &AddPicture(p, "RankBanner", {0.5f, 0.5f}, {0, 170}, {520, 130}, Color::White());
    Label(live.textResultImage->gameObject(), "Text", "Your rank", 48, {0.5f, 0.5f}, {0, 0}, {520, 130}).bold = true;

    // Pairs each caption with the LiveGame field that will hold its value text. The loop below
    // runs exactly three times, so a new entry needs a new bound too.
    const std::pair<const char*, Ref<ui::Text>*> rows[] = {
        {"Total likes", &live.textResultTotalLikes},
        {"Followers earned", &live.textRewardFollowers},
        {"Your followers", &live.textCurrentFollowers},
    };
    for (size_t i = 0; i < 3; ++i) {
        // The rows are centred at y = -40, -190 and -340, with 30 units between them.
        auto& row = AddPicture(p, "Result" + std::to_string(i), {0.5f, 0.5f}, {0, -40 - i * 150.0f}, {800, 120},
                               White12, ShapeKind::RoundedRect);
        row.radius = 36;
        auto& caption = Label(row.gameObject(), "Caption", rows[i].first, 40, {0, 0.5f}, {250, 0}, {440, 60}, White70);
        caption.align = render::TextAlign::Left;
        *rows[i].second = &Label(row.gameObject(), "Value", "0", 52, {1, 0.5f}, {-140, 0}, {240, 70});
        (*rows[i].second)->bold = true;
    }
    Button(p, "ExitPanelResult", "Continue", Pink, {0.5f, 0}, {0, 260}, {560, 140},
           [&live] { live.ExitPanelResult(); });
}

}  // namespace

void BuildLiveGame(Scene& scene) {
    // Has to come first: the lookups by name below, and those in the builders, expect the sprites
    // to be registered already.
    DefineLiveSprites();
    auto& cam = AddCamera(scene, 5, Night);
    GameObject& root = scene.CreateObject("LiveGame");
    auto& live = root.AddComponent<LiveGame>();
    live.kamera = &cam;
    live.parentScene = "Game";  // where the show returns when it was the first scene

    const SceneData data(scene.name());
    // Both the database and the show content may be absent, and each is tested before use. The
    // scene is still built in that case, with fewer parts filled in.
    auto db = data.World();
    live.content = data.Load<Core::LiveShowContent>(Core::LiveShowContent::Path);
    if (db) {
        DefinePortraitSprites(*db, scene.name());
        // These pointers aim at parts inside the database but share ownership of the whole of it.
        // The database therefore stays alive as long as LiveGame holds either one, even after the
        // local db is gone.
        live.dataLive = std::shared_ptr<const Core::DataLive>(db, &db->Live());
        live.clothesDB = std::shared_ptr<const Core::Data::SO::Wardrobe::ClothesDB>(db, &db->Clothes());
        if (live.content) {
            // Keeps the order of the content's list. An id without a match is logged and skipped,
            // so one bad entry shortens the invite list without stopping the scene.
            for (const auto& id : live.content->Characters) {
                if (auto npc = db->Find<Core::Data::SO::NPCharacter>(id)) live.npcCharacters.push_back(npc);
                else Log::Warning("LiveGame: the invite list names an unknown character \"" + id + "\"");
            }
        }
    }
    // Without content this block is skipped, and the timings keep the values LiveGame was created
    // with.
    if (const auto* c = live.content.get()) {
        live.gameTimeSec = c->GameTimeSec;
        live.spawnTimeMinSec = c->SpawnTimeMinSec;
        live.spawnTimeMaxSec = c->SpawnTimeMaxSec;
        live.spawnTimeMinSecComment = c->SpawnTimeMinSecComment;
        live.spawnTimeMaxSecComment = c->SpawnTimeMaxSecComment;
        // Turns names into sprite pointers one for one, so a position in the list, such as a rank,
        // picks the same position in the result.
        const auto sprites = [](const std::vector<std::string>& names) {
            std::vector<const render::Sprite*> out;
            for (const auto& n : names) out.push_back(SpriteRegistry::Get(n));
            return out;
        };
        live.rankSprites = sprites(c->RankSprites);
        live.textRankSprites = sprites(c->TextRankSprites);
        live.shineBaseSprites = sprites(c->ShineBaseSprites);
        live.shineFrontSprite = sprites(c->ShineFrontSprites);
    }
    // These must be set before the stage screen is built, because its friend slots read plusSprite
    // while they are being created.
    live.plusSprite = SpriteRegistry::Find("sprites/live/plus");
    live.likeSprite = SpriteRegistry::Find("sprites/live/like");
    live.sameTagSprite = SpriteRegistry::Find("sprites/live/tag_same");
    live.notSameTagSprite = SpriteRegistry::Find("sprites/live/tag_not_same");
    live.spawnCenter = {0, 0.4f};
    live.spawnExtents = {2.0f, 2.2f};
    BuildWorld(scene, live);

    // Created ahead of the canvas parts, since the stage screen fills in its roots and texts and
    // binds buttons to it.
    auto& prep = scene.CreateObject("LivePreparation", &root).AddComponent<LivePreparation>();
    GameObject& canvas = AddCanvas(scene, "LiveCanvas", 10);
    live.canvasScaler = canvas.GetComponent<ui::CanvasScaler>();
    // The tap layer is made early because BuildShow hands it the target template.
    GameObject& targetLayer = scene.CreateObject("TargetTapManager", &canvas);
    AddRect(targetLayer).Stretch();
    auto& targets = targetLayer.AddComponent<TargetTapManager>();
    BuildShow(canvas, live, targets);
    // Moves the tap layer above the show, which was added after it, so targets are not hidden by
    // the bar or the comments. The panels built below come later still and so cover the targets.
    targetLayer.SetAsLastSibling();
    // Without data the count is 0 and the stage screen is skipped altogether, which leaves
    // panelSelectStage and the other fields set there unassigned.
    const size_t cards = live.dataLive ? live.dataLive->StatStages.size() : 0;
    if (live.dataLive) BuildStageScreen(canvas, live, prep, cards);
    BuildInvitePanel(canvas, live);
    BuildResultPanel(canvas, live);
    // Added after the panels so that the flying icons pass over them, the result panel included.
    BuildFlights(canvas, live);
    // Comes last among the canvas children, so the transition cover lies above the panels and the
    // flying icons.
    GameObject& cover = AddPanel(canvas, "Transition", Night);
    live.transitionImage = cover.GetComponent<ui::Image>();
    // Inserting at the front gives the final order: tap manager, preparation, avatar. A plain
    // push_back would leave the avatar first.
    live.services.insert(live.services.begin(), {&targets, &prep});
}

}  // namespace Tessarin::Corvantine::Scenes
