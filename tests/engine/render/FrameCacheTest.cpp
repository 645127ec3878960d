// What a frame keeps from the frames before (the world's and each canvas's walk, the cameras and
// canvases by type, each transform's local map) never hides a change: every change made in a
// frame's Update is drawn, and hit, at the end of that same frame exactly as a fresh engine that
// never drew before draws it.
#include "engine/render/Drawable.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UIBuilder.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace engine;
using testing_support::TestEngine;
using testing_support::TestEngineOptions;

// A world drawable of its own: a small square at its object's world place.
class Marker : public render::Drawable {
public:
    // Appends one command and leaves the rest of the list alone. The object's whole parent chain
    // comes in through LocalToWorld, so a kept local map that missed a change shows up directly in
    // toScreen.
    void Draw(const Affine2& worldToScreen, std::vector<render::DrawCommand>& out) const override {
        render::DrawCommand c;
        c.size = {4, 4};
        c.toScreen = worldToScreen * transform().LocalToWorld();
        c.color = Color{0.2f, 0.9f, 0.4f, 1};
        out.push_back(c);
    }
};

// Makes a change once, from its Update, when armed; then, from its LateUpdate in the same frame,
// asks the UI what lies under each probe point.
class Changer : public Component {
public:
    // Empty means disarmed, so Update passes through without doing anything in the frames before
    // and after the change.
    std::function<void()> change;
    std::vector<Vec2> probes;
    // Parallel to probes: hits[i] belongs to probes[i], and an empty string means nothing was hit
    // there.
    std::vector<std::string> hits;

protected:
    void Update() override {
        if (!change) return;
        auto run = std::move(change);
        // A moved-from std::function has an unspecified value, so it is emptied explicitly. Doing
        // this before the call, and running the change from a local, means the next Update finds
        // nothing to run.
        change = nullptr;
        run();
    }
    // Raycasts in each frame, changed or not, so whatever hit testing keeps between frames is
    // already in use when the change comes.
    void LateUpdate() override {
        hits.clear();
        for (Vec2 p : probes) {
            GameObject* hit = engine().UIEvents().Raycast(p);
            // Stores a copy of the name rather than the pointer: results from two engines are
            // compared later, where addresses would differ and the objects may be gone.
            hits.push_back(hit ? hit->name() : std::string());
        }
    }
};

render::SpriteRenderer& AddSprite(GameObject& o, Color color, int order = 0) {
    auto& s = o.AddComponent<render::SpriteRenderer>();
    s.color = color;
    s.sortingOrder = order;
    // Wider than high, so a turn or an uneven scale shows in the drawn shape.
    s.size = {1.5f, 1};
    return s;
}

render::Camera& AddCamera(Scene& scene, const std::string& name, Vec3 at, int depth) {
    GameObject& o = scene.CreateObject(name);
    o.transform().SetPosition(at);
    auto& cam = o.AddComponent<render::Camera>();
    cam.depth = depth;
    return cam;
}

// A world of nested, turned and scaled objects, one that draws only below an empty parent, one
// inactive, two cameras; three canvases (one on the camera) with groups, a mask and labels.
void BuildCacheScene(Scene& scene) {
    AddCamera(scene, "Camera", {0, 0, -10}, 0);
    AddCamera(scene, "FarCamera", {3, 2, -10}, 5);
    GameObject& root = scene.CreateObject("Root");
    root.transform().SetPosition({-1, 1, 0});
    // Sorting orders here do not follow the hierarchy: Root has 2, its child Arm 0, and Hand and
    // Other both have 1. The tie between Hand and Other is what lets RootsReordered show in the
    // drawing.
    AddSprite(root, {1, 0, 0, 1}, 2);
    GameObject& arm = scene.CreateObject("Arm", &root);
    arm.transform().SetLocalPosition({1, 0, 0});
    arm.transform().SetLocalRotation(30);
    AddSprite(arm, {0, 1, 0, 1});
    GameObject& hand = scene.CreateObject("Hand", &arm);
    hand.transform().SetLocalPosition({0.5f, 0.5f, 0});
    // An uneven scale below a turned parent, with a sprite and a text on the same object, so one
    // stale map would misplace two drawables.
    hand.transform().SetLocalScale({0.5f, 2, 1});
    AddSprite(hand, {0, 0, 1, 1}, 1);
    hand.AddComponent<render::WorldText>().text = "hand";
    GameObject& other = scene.CreateObject("Other");
    other.transform().SetPosition({2, -2, 0});
    other.transform().SetLocalRotation(-45);
    AddSprite(other, {1, 1, 0, 1}, 1);
    // Has no drawable itself and only shifts Deep, which ends up at (-2 + 0.25, -3 + 0.5) =
    // (-1.75, -2.5) in the world.
    GameObject& empty = scene.CreateObject("Empty");
    empty.transform().SetPosition({-2, -3, 0});
    GameObject& deep = scene.CreateObject("Deep", &empty);
    deep.transform().SetLocalPosition({0.25f, 0.5f, 0});
    deep.AddComponent<Marker>();
    // Starts with nothing to draw at or below it. Several changes then give it its first sprite,
    // Marker or child.
    scene.CreateObject("Holder").transform().SetPosition({1, 3, 0});
    GameObject& hidden = scene.CreateObject("Hidden");
    AddSprite(hidden, {0.5f, 0.5f, 0.5f, 1});
    // Inactive from the start, yet the Activated change looks it up by name, so Scene::Find has to
    // return inactive objects too.
    hidden.SetActive(false);

    GameObject& hud = ui::AddCanvas(scene, "Hud", 0);
    GameObject& panel =
        ui::AddPanel(ui::AddBox(hud, "PanelBox", {-200, 300}, {500, 400}), "Panel", {0.1f, 0.2f, 0.3f, 1});
    panel.AddComponent<ui::CanvasGroup>().alpha = 0.8f;
    ui::AddLabel(panel, "Label", "Ready", 40);
    GameObject& window = ui::AddBox(hud, "Window", {200, -300}, {300, 300});
    window.AddComponent<ui::Image>().color = {0.3f, 0.3f, 0.3f, 1};
    window.AddComponent<ui::Mask>();
    // As large as Window but shifted by 100 on both axes, so part of it lies beyond the mask.
    // Without that overhang, removing or disabling the mask would change nothing.
    GameObject& inside = ui::AddBox(window, "Inside", {100, 100}, {300, 300});
    inside.AddComponent<ui::Image>().color = {0.9f, 0.5f, 0.1f, 1};
    // A box with no graphic, for ImageAdded and TextAdded to give it its first one.
    ui::AddBox(hud, "Bare", {0, -700}, {200, 200});
    GameObject& top = ui::AddCanvas(scene, "Top", 1);
    // On the 270 x 480 screen the width ratio is 270 / 1080 = 0.25 and the height ratio 480 / 1440
    // = 0.33. Because they differ, ScalerMatchChanged has something to show.
    top.GetComponent<ui::CanvasScaler>()->referenceResolution = {1080, 1440};  // not the screen's shape
    ui::AddBox(top, "Badge", {300, 700}, {150, 150}).AddComponent<ui::Image>().color = {0.7f, 0.1f, 0.7f, 1};
    GameObject& back = ui::AddCanvas(scene, "Back", 0, ui::RenderMode::ScreenSpaceCamera);
    ui::AddBox(back, "Backdrop", {0, 0}, {1080, 600}).AddComponent<ui::Image>().color = {0.05f, 0.1f, 0.05f, 1};
    // Sits on a root object of its own that no entry in Changes destroys, moves or deactivates, so
    // DrawChanged can hold a pointer to it throughout.
    scene.CreateObject("Changer").AddComponent<Changer>();
}

struct Change {
    const char* name;
    std::function<void(Engine&, Scene&)> apply;
};

// Throws on an unknown name, so a misspelt entry fails with the name in its message instead of
// dereferencing null.
GameObject& Named(Scene& scene, const char* name) {
    GameObject* o = scene.Find(name);
    if (!o) throw std::runtime_error(std::string("no object named ") + name);
    return *o;
}

const std::vector<Change>& Changes() {
    // Built on the first call, so the list is ready when the test suite is registered during
    // static initialization, whatever the order of other globals.
    static const std::vector<Change> changes = {
        {"ChildMoved",
         [](Engine&, Scene& s) {
             // Only Arm's own local values change. Hand keeps its local place but must still move,
             // so a map kept for a child has to notice a change in its parent.
             Named(s, "Arm").transform().SetLocalPosition({1.5f, -0.5f, 0});
         }},
        {"RootPlacedInTheWorld",
         [](Engine&, Scene& s) {
             Named(s, "Root").transform().SetPosition({0.5f, 0.5f, 0});
         }},
        {"ChildPlacedInTheWorld",
         [](Engine&, Scene& s) {
             // A world position given to a child must be turned into a local one through Root and
             // the turned Arm, so a stale parent map would put Hand in the wrong place.
             Named(s, "Hand").transform().SetPosition({-3, 2, 0});
         }},
        {"ParentTurned", [](Engine&, Scene& s) { Named(s, "Arm").transform().SetLocalRotation(75); }},
        {"RootScaled",
         [](Engine&, Scene& s) {
             // Uneven scaling above Arm's 30 degree turn skews everything below it, which a
             // position and an angle alone cannot express.
             Named(s, "Root").transform().SetLocalScale({2, 0.5f, 1});
         }},
        {"Reparented", [](Engine&, Scene& s) { Named(s, "Hand").SetParent(&Named(s, "Other")); }},
        {"ReparentedKeepingItsPlace", [](Engine&, Scene& s) { Named(s, "Hand").SetParent(&Named(s, "Other"), true); }},
        {"MadeARoot", [](Engine&, Scene& s) { Named(s, "Hand").SetParent(nullptr); }},
        {"DrawnUnderAnEmptyParent", [](Engine&, Scene& s) { Named(s, "Deep").SetParent(&Named(s, "Holder")); }},
        {"ParentDeactivated", [](Engine&, Scene& s) { Named(s, "Arm").SetActive(false); }},
        {"Activated", [](Engine&, Scene& s) { Named(s, "Hidden").SetActive(true); }},
        {"SpriteDisabled",
         [](Engine&, Scene& s) { Named(s, "Root").GetComponent<render::SpriteRenderer>()->SetEnabled(false); }},
        {"ObjectDestroyed", [](Engine& e, Scene& s) { e.Destroy(Named(s, "Arm")); }},
        {"SpriteDestroyed",
         [](Engine& e, Scene& s) { e.Destroy(*Named(s, "Other").GetComponent<render::SpriteRenderer>()); }},
        {"DrawableDestroyed", [](Engine& e, Scene& s) { e.Destroy(*Named(s, "Deep").GetComponent<Marker>()); }},
        {"SpriteAdded",
         [](Engine&, Scene& s) {
             AddSprite(Named(s, "Holder"), {0, 1, 1, 1});
         }},
        {"DrawableAdded", [](Engine&, Scene& s) { Named(s, "Holder").AddComponent<Marker>(); }},
        {"ObjectMade",
         [](Engine&, Scene& s) {
             AddSprite(s.CreateObject("New", &Named(s, "Deep")), {1, 0, 1, 1});
         }},
        {"RootsReordered", [](Engine&, Scene& s) { Named(s, "Root").SetAsLastSibling(); }},
        {"ChildrenReordered",
         [](Engine&, Scene& s) {
             // Thumb is created last under Arm with the same sorting order as Hand, 1. Moving Hand
             // to the end then reverses the two siblings, and the sorting order cannot settle
             // which comes first.
             AddSprite(s.CreateObject("Thumb", &Named(s, "Arm")), {0.4f, 0.4f, 1, 1}, 1);
             Named(s, "Hand").SetAsLastSibling();
         }},
        {"KeptAcrossLoads", [](Engine& e, Scene& s) { e.DontDestroyOnLoad(Named(s, "Root")); }},
        {"SortingOrderChanged",
         [](Engine&, Scene& s) { Named(s, "Arm").GetComponent<render::SpriteRenderer>()->sortingOrder = 5; }},
        {"CameraAdded",
         [](Engine&, Scene& s) {
             // Depth -1 is below the 0 and 5 already in use, so the new camera does not simply go
             // at the end of a list sorted by depth.
             AddCamera(s, "NearCamera", {-1, -1, -10}, -1);
         }},
        {"CameraDestroyed", [](Engine& e, Scene& s) { e.Destroy(Named(s, "Camera")); }},
        {"CameraDisabled",
         [](Engine&, Scene& s) { Named(s, "Camera").GetComponent<render::Camera>()->SetEnabled(false); }},
        {"CameraMoved",
         [](Engine&, Scene& s) {
             Named(s, "Camera").transform().SetPosition({1, 1, -10});
         }},
        {"CameraZoomed",
         [](Engine&, Scene& s) { Named(s, "Camera").GetComponent<render::Camera>()->orthographicSize = 3; }},
        {"CanvasAdded",
         [](Engine&, Scene& s) {
             GameObject& c = ui::AddCanvas(s, "Popup", 2);
             ui::AddBox(c, "Sheet", {0, 0}, {600, 600}).AddComponent<ui::Image>().color = {1, 1, 1, 1};
         }},
        {"CanvasDestroyed", [](Engine& e, Scene& s) { e.Destroy(Named(s, "Top")); }},
        {"CanvasDisabled", [](Engine&, Scene& s) { Named(s, "Hud").GetComponent<ui::Canvas>()->SetEnabled(false); }},
        {"CanvasDeactivated", [](Engine&, Scene& s) { Named(s, "Hud").SetActive(false); }},
        {"CanvasesReordered", [](Engine&, Scene& s) { Named(s, "Top").GetComponent<ui::Canvas>()->sortingOrder = -1; }},
        {"ScalerResized",
         [](Engine&, Scene& s) {
             // Both ratios come to 0.375 here (270 / 720 and 480 / 1280), so the result does not
             // hinge on the width or height match.
             Named(s, "Hud").GetComponent<ui::CanvasScaler>()->referenceResolution = {720, 1280};
         }},
        {"ScalerMatchChanged",
         [](Engine&, Scene& s) { Named(s, "Top").GetComponent<ui::CanvasScaler>()->matchWidthOrHeight = 1; }},
        {"CanvasNested", [](Engine&, Scene& s) { Named(s, "Hud").SetParent(&Named(s, "Top")); }},
        {"ImageAdded",
         [](Engine&, Scene& s) {
             Named(s, "Bare").AddComponent<ui::Image>().color = {0.2f, 0.8f, 0.8f, 1};
         }},
        {"ImageDestroyed", [](Engine& e, Scene& s) { e.Destroy(*Named(s, "Inside").GetComponent<ui::Image>()); }},
        {"TextAdded", [](Engine&, Scene& s) { Named(s, "Bare").AddComponent<ui::Text>().text = "new"; }},
        {"ElementDeactivated", [](Engine&, Scene& s) { Named(s, "PanelBox").SetActive(false); }},
        {"ElementDestroyed", [](Engine& e, Scene& s) { e.Destroy(Named(s, "Window")); }},
        {"ElementMovedToAnotherCanvas", [](Engine&, Scene& s) { Named(s, "Inside").SetParent(&Named(s, "Top")); }},
        {"ElementMade",
         [](Engine&, Scene& s) {
             ui::AddBox(Named(s, "Window"), "Corner", {-100, -100}, {100, 100}).AddComponent<ui::Image>();
         }},
        {"ElementPlaced",
         [](Engine&, Scene& s) {
             // Assigned on the RectTransform itself, not through a transform call as in the world
             // changes, so the new place has to be picked up by that route as well.
             Named(s, "PanelBox").GetComponent<ui::RectTransform>()->anchoredPosition = {50, 50};
         }},
        {"ElementTurned", [](Engine&, Scene& s) { Named(s, "Window").transform().SetLocalRotation(20); }},
        {"GroupFaded", [](Engine&, Scene& s) { Named(s, "Panel").GetComponent<ui::CanvasGroup>()->alpha = 0.3f; }},
        {"GroupAdded", [](Engine&, Scene& s) { Named(s, "Window").AddComponent<ui::CanvasGroup>().alpha = 0.5f; }},
        {"MaskAdded", [](Engine&, Scene& s) { Named(s, "Panel").AddComponent<ui::Mask>(); }},
        {"MaskDestroyed", [](Engine& e, Scene& s) { e.Destroy(*Named(s, "Window").GetComponent<ui::Mask>()); }},
        {"MaskDisabled", [](Engine&, Scene& s) { Named(s, "Window").GetComponent<ui::Mask>()->SetEnabled(false); }},
    };
    return changes;
}

struct Frame {
    std::vector<render::DrawCommand> commands;
    // Parallel to commands: texts[i] is the text of commands[i], empty if it had none.
    std::vector<std::string> texts;
    std::vector<std::string> hits;  // the UI object under each probe point
};

// A grid of probe points over the 270 x 480 screen.
std::vector<Vec2> Probes() {
    std::vector<Vec2> points;
    // Points lie at the centres of 20 pixel cells: 13 columns (10 to 250) by 24 rows (10 to 470),
    // 312 in all, row by row. The bounds must match the engine size set in DrawChanged.
    for (float y = 10; y < 480; y += 20)
        for (float x = 10; x < 270; x += 20) points.push_back({x, y});
    return points;
}

Frame Read(TestEngine& eng, const Changer& changer) {
    Frame frame;
    // Copied because the next Step draws again, and because the Frame outlives the engine that
    // made it.
    frame.commands = eng->Renderer().LastList().Commands();
    for (auto& c : frame.commands) {
        frame.texts.push_back(c.text ? *c.text : std::string());
        // The text is kept by value in texts and the pointer cleared, since the string it points
        // to may die with its component or the engine. A null text and an empty one therefore
        // compare as equal.
        c.text = nullptr;
    }
    frame.hits = changer.hits;
    return frame;
}

// The list drawn at the end of the frame in which `change` ran in an Update, with the hits of
// that frame's LateUpdate, then the same of the frame after (what was destroyed is freed
// between them); `warm` frames run before.
std::vector<Frame> DrawChanged(const Change& change, int warm) {
    TestEngine eng(TestEngineOptions{.backend = render::BackendKind::Offscreen, .width = 270, .height = 480});
    eng->Scenes().Register("Cache", BuildCacheScene);
    Scene* scene = eng->Scenes().LoadNow("Cache");
    auto* changer = scene->Find("Changer")->GetComponent<Changer>();
    // Set before the warm frames, so these raycast as well as draw.
    changer->probes = Probes();
    eng.Frames(warm);
    // Armed only after the warm frames, so the change runs in the Update of the very next Step.
    // The captured references stay valid because that Step happens before this function returns.
    changer->change = [&eng, scene, &change] { change.apply(*eng, *scene); };
    std::vector<Frame> frames;
    eng->Step();
    frames.push_back(Read(eng, *changer));
    // The Changer is disarmed by now, so this frame differs from the last only by what the engine
    // does late, such as freeing destroyed objects.
    eng->Step();
    frames.push_back(Read(eng, *changer));
    return frames;
}

// Floats are compared exactly, with no tolerance, because a kept value must equal a freshly
// computed one. The text is left out here, and FirstDifference compares it from Frame::texts.
bool SameCommand(const render::DrawCommand& a, const render::DrawCommand& b) {
    const auto& m = a.toScreen;
    const auto& n = b.toScreen;
    return a.kind == b.kind && m.a == n.a && m.b == n.b && m.c == n.c && m.d == n.d && m.tx == n.tx && m.ty == n.ty &&
           a.size == b.size && a.color == b.color && a.color2 == b.color2 && a.radius == b.radius &&
           a.gradient == b.gradient && a.fill == b.fill && a.fillAmount == b.fillAmount && a.fontSize == b.fontSize &&
           a.align == b.align && a.valign == b.valign && a.wrap == b.wrap && a.bold == b.bold && a.clip == b.clip;
}

// The first command that differs, or -1 when the lists are the same.
int FirstDifference(const Frame& a, const Frame& b) {
    const size_t n = std::min(a.commands.size(), b.commands.size());
    for (size_t i = 0; i < n; ++i)
        if (!SameCommand(a.commands[i], b.commands[i]) || a.texts[i] != b.texts[i]) return static_cast<int>(i);
    // If one list is the start of the other, the first extra command counts as the difference: 5
    // and 7 commands with the same first 5 give 5.
    return a.commands.size() == b.commands.size() ? -1 : static_cast<int>(n);
}

class FrameCacheTest : public ::testing::TestWithParam<Change> {};

TEST_P(FrameCacheTest, AChangeIsDrawnAndHitInItsOwnFrameAsAFreshEngineDrawsIt) {
    const Change& change = GetParam();
    // Goes through the same arming and Update path as a real change, so the baseline differs only
    // in what the change does.
    const Change nothing{"Nothing", [](Engine&, Scene&) {}};
    const Frame unchanged = DrawChanged(nothing, 3).front();
    const auto fresh = DrawChanged(change, 0);  // drawn the first time with the change made
    const auto warm = DrawChanged(change, 3);   // drawn three times before the change
    // Guards against an entry that has no visible effect: both runs would then agree even if a
    // stale cache were used. Either a different command or a different hit is enough.
    ASSERT_TRUE(FirstDifference(fresh.front(), unchanged) >= 0 || fresh.front().hits != unchanged.hits)
        << "the change shows nowhere, so it tests nothing";
    // Frame 0 is the one the change ran in and frame 1 the one after. Both runs return exactly two
    // frames, so fresh[f] is in range.
    for (size_t f = 0; f < warm.size(); ++f) {
        const int differs = FirstDifference(warm[f], fresh[f]);
        EXPECT_EQ(differs, -1) << "frame " << f << ": command " << differs << " of " << warm[f].commands.size() << " / "
                               << fresh[f].commands.size();
        EXPECT_EQ(warm[f].hits, fresh[f].hits) << "frame " << f;
    }
}

// GoogleTest needs these names to be unique and made of letters, digits or underscores, so each
// Change::name must keep to that.
INSTANTIATE_TEST_SUITE_P(Changes, FrameCacheTest, ::testing::ValuesIn(Changes()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
