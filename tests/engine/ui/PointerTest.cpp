// Pointer hits on UI: the topmost target, buttons, canvas groups and sliders.
#include "engine/input/PlayerInput.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UILayout.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace engine::ui {
namespace {

using testing_support::TestEngine;

// Screen 540 x 960, canvas 1080 x 1920 units: one pixel is two units.
struct PointerFixture : ::testing::Test {
    // GoogleTest builds a new fixture for each test, so no canvas, listener or pointer state
    // carries over from one test to the next.
    TestEngine eng;
    GameObject* root = nullptr;

    void SetUp() override { root = &MakeCanvas("Canvas", 0); }

    // Returns the object rather than the Canvas because callers pass it to Panel as a parent.
    // Tests that change the sorting later fetch the component back from it.
    GameObject& MakeCanvas(const char* name, int sortingOrder, RenderMode mode = RenderMode::ScreenSpaceOverlay) {
        GameObject& o = eng->CreateObject(name);
        auto& c = o.AddComponent<Canvas>();
        c.sortingOrder = sortingOrder;
        c.renderMode = mode;
        o.AddComponent<CanvasScaler>();
        return o;
    }
    // An image of `size` units centred `pos` units from the centre of its parent.
    GameObject& Panel(const char* name, Vec2 pos, Vec2 size, GameObject* parent = nullptr) {
        // A null parent means the root canvas, so this relies on SetUp having run. Siblings made
        // later are drawn in front of earlier ones, which makes the order of Panel calls part of
        // each test.
        GameObject& o = eng->CreateObject(name, parent ? parent : root);
        o.AddComponent<RectTransform>().Anchor({0.5f, 0.5f}, pos, size);
        // The Image is what the pointer hits. Tests that want a panel ignored change this
        // component, not the RectTransform.
        o.AddComponent<Image>();
        return o;
    }
    // The listener holds a reference to the caller's counter, so that variable must stay in scope
    // for as long as clicks can arrive. It is also the first listener on the button, ahead of
    // those a test adds.
    Button& MakeButton(const char* name, Vec2 pos, Vec2 size, int& clicks, GameObject* parent = nullptr) {
        auto& b = Panel(name, pos, size, parent).AddComponent<Button>();
        b.AddListener([&clicks] { ++clicks; });
        return b;
    }
    EventSystem& Events() { return eng->UIEvents(); }
    // Maps a miss to a word, so that hits and misses compare the same way and a failure prints a
    // readable name.
    std::string HitName(Vec2 screen) {
        GameObject* o = Events().Raycast(screen);
        return o ? o->name() : "nothing";
    }
    // The frame after the input gives the event system its chance to handle the press, so state
    // such as IsPressed can be checked as soon as this returns.
    void Press(Vec2 p) {
        eng->Input().PressAt(p);
        eng.Frames(1);
    }
    void Release(Vec2 p) {
        eng->Input().ReleaseAt(p);
        eng.Frames(1);
    }
};

constexpr Vec2 ScreenCentre{270, 480};
// Far from the centred panels: the largest one in the first test is 800 units, or 400 pixels, wide
// and so starts at x = 70.
constexpr Vec2 FarCorner{5, 5};

TEST_F(PointerFixture, RaycastFindsTheTopmostTarget) {
    Panel("Back", {0, 0}, {800, 800});
    GameObject& front = Panel("Front", {0, 0}, {200, 200});
    GameObject& label = eng->CreateObject("Label", &front);
    // The label covers all of Front and is drawn over it, yet the hit below must still name Front.
    label.AddComponent<RectTransform>().Stretch();
    label.AddComponent<Text>().text = "Not a target";
    GameObject& deco = Panel("Decoration", {0, 0}, {100, 100});
    // Decoration is made last and would be topmost at the centre; with this flag off the ray
    // passes on to Front.
    deco.GetComponent<Image>()->raycastTarget = false;

    EXPECT_EQ(HitName(ScreenCentre), "Front");
    // Front ends 100 units from the centre and Back 400, so this point lies on Back alone.
    EXPECT_EQ(HitName({270 + 150, 480}), "Back");  // 300 units right of centre
    EXPECT_EQ(HitName(FarCorner), "nothing");
    EXPECT_FALSE(Events().IsPointerOverUI(FarCorner));
    EXPECT_TRUE(Events().IsPointerOverUI(ScreenCentre));

    front.SetActive(false);
    EXPECT_EQ(HitName(ScreenCentre), "Back");
    // Front is switched on again so that the next check depends on the disabled Image alone, not
    // on the inactive object.
    front.SetActive(true);
    front.GetComponent<Image>()->SetEnabled(false);
    EXPECT_EQ(HitName(ScreenCentre), "Back");
}

TEST_F(PointerFixture, CanvasesStackBySortingOrderWithOverlaysOnTop) {
    GameObject& over = MakeCanvas("Over", 10);  // made before the next two, drawn after them
    // Its order of 50 is the highest here, which shows that the render mode is compared before the
    // sorting order.
    GameObject& world = MakeCanvas("World", 50, RenderMode::ScreenSpaceCamera);
    Panel("Base", {0, 0}, {400, 400});
    Panel("WorldPanel", {0, 0}, {400, 400}, &world);
    EXPECT_EQ(HitName(ScreenCentre), "Base");  // overlays draw over camera canvases
    // Over had the top overlay position all along, but an empty canvas offers nothing to hit. Only
    // this panel changes the result.
    Panel("OverPanel", {0, 0}, {400, 400}, &over);
    EXPECT_EQ(HitName(ScreenCentre), "OverPanel");
    // Now below the root canvas's 0. No frame runs before the next raycast, so the new order has
    // to count at once.
    over.GetComponent<Canvas>()->sortingOrder = -1;
    EXPECT_EQ(HitName(ScreenCentre), "Base");
    const auto order = Events().SortedCanvases();
    // An ASSERT, because the indexing below would run past the end of a shorter list. The list
    // runs from the rearmost canvas to the front one.
    ASSERT_EQ(order.size(), 3u);
    EXPECT_EQ(order[0]->gameObject().name(), "World");
    EXPECT_EQ(order[1]->gameObject().name(), "Over");
    EXPECT_EQ(order[2]->gameObject().name(), "Canvas");
}

TEST_F(PointerFixture, CanvasGroupThatDoesNotBlockRaycastsLetsThePointerThrough) {
    int clicks = 0;
    MakeButton("Button", {0, 0}, {300, 150}, clicks);
    GameObject& overlay = eng->CreateObject("Overlay", root);
    overlay.AddComponent<RectTransform>().Stretch();
    auto& group = overlay.AddComponent<CanvasGroup>();
    // Covers the whole canvas and, through its later parent, lies in front of the button.
    GameObject& veil = Panel("Veil", {0, 0}, {1080, 1920}, &overlay);

    EXPECT_EQ(HitName(ScreenCentre), "Veil");
    eng.TapScreen(ScreenCentre);
    EXPECT_EQ(clicks, 0) << "the veil takes the tap";

    // Set on the parent only: the veil's own Image stays a raycast target, so the group's setting
    // must reach down to its children.
    group.blocksRaycasts = false;
    EXPECT_EQ(HitName(ScreenCentre), "Button");
    eng.TapScreen(ScreenCentre);
    EXPECT_EQ(clicks, 1);

    // A group below that ignores its parents blocks again.
    auto& inner = veil.AddComponent<CanvasGroup>();
    // Cuts the veil off from the outer group's setting, leaving the inner group's own
    // blocksRaycasts, which is still at its default.
    inner.ignoreParentGroups = true;
    EXPECT_EQ(HitName(ScreenCentre), "Veil");
}

struct ClickCase {
    // Becomes the last part of the generated test's name, so it must be unique in the table and
    // use only letters, digits and underscores.
    const char* name;
    Vec2 press;
    Vec2 release;
    // Runs after the button is built and before the press. It may be null, which leaves the button
    // as made.
    std::function<void(Button&, GameObject& parent)> prepare;
    int expectedClicks;
};

class ButtonClickTest : public PointerFixture, public ::testing::WithParamInterface<ClickCase> {};

// The 300 x 150 unit button is 150 x 75 pixels, so it reaches 75 pixels sideways and 37.5 up and
// down from here. A release at {300, 490} is 30 and 10 pixels off and still counts as over it.
constexpr Vec2 OnButton{270, 480};
constexpr Vec2 OffButton{270, 100};

TEST_P(ButtonClickTest, ClicksOnlyOnPressAndReleaseOverAnInteractableButton) {
    const auto& c = GetParam();
    int clicks = 0;
    // A full-size layer between canvas and button, so that a case can put a CanvasGroup above the
    // button while the button stays at the screen centre.
    GameObject& holder = eng->CreateObject("Holder", root);
    holder.AddComponent<RectTransform>().Stretch();
    Button& button = MakeButton("Button", {0, 0}, {300, 150}, clicks, &holder);
    if (c.prepare) c.prepare(button, holder);
    Press(c.press);
    Release(c.release);
    EXPECT_EQ(clicks, c.expectedClicks);
    // Holds for every case: a release ends the pressed state even when it gives no click.
    EXPECT_FALSE(button.IsPressed());
}

INSTANTIATE_TEST_SUITE_P(
    Taps, ButtonClickTest,
    ::testing::Values(
        ClickCase{"PressAndReleaseOver", OnButton, OnButton, nullptr, 1},
        ClickCase{"ReleaseSlightlyMovedButStillOver", OnButton, {300, 490}, nullptr, 1},
        ClickCase{"ReleasedElsewhere", OnButton, OffButton, nullptr, 0},
        ClickCase{"PressedElsewhere", OffButton, OnButton, nullptr, 0},
        ClickCase{"NotInteractable", OnButton, OnButton, [](Button& b, GameObject&) { b.interactable = false; }, 0},
        ClickCase{"UnderANonInteractableGroup", OnButton, OnButton,
                  [](Button&, GameObject& p) { p.AddComponent<CanvasGroup>().interactable = false; }, 0},
        ClickCase{"UnderAGroupThatIgnoresItsParents", OnButton, OnButton,
                  [](Button& b, GameObject& p) {
                      p.AddComponent<CanvasGroup>().interactable = false;
                      // The button's own group shuts out the holder's, so the click arrives
                      // although the parent is not interactable.
                      b.gameObject().AddComponent<CanvasGroup>().ignoreParentGroups = true;
                  },
                  1},
        ClickCase{"Inactive", OnButton, OnButton, [](Button& b, GameObject&) { b.gameObject().SetActive(false); }, 0},
        ClickCase{"DisabledComponent", OnButton, OnButton, [](Button& b, GameObject&) { b.SetEnabled(false); }, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PointerFixture, ButtonTurnedOffBetweenPressAndReleaseDoesNotClick) {
    int clicks = 0;
    Button& button = MakeButton("Button", {0, 0}, {300, 150}, clicks);
    Press(OnButton);
    EXPECT_TRUE(button.IsPressed());
    // Changed while the press is held, so the button must look at the flag again on release
    // instead of relying on what it found at the press.
    button.interactable = false;
    Release(OnButton);
    EXPECT_EQ(clicks, 0);
}

TEST_F(PointerFixture, ButtonClickIsSafeWhenTheTintedGraphicIsGone) {
    int clicks = 0;
    Button& button = MakeButton("Button", {0, 0}, {300, 150}, clicks);
    // Lies 600 units from the centre, well clear of the button, so destroying it cannot change
    // what the pointer hits.
    GameObject& tint = Panel("Tint", {0, 600}, {10, 10});
    button.targetGraphic = tint.GetComponent<Image>();
    Press(OnButton);
    EXPECT_EQ(tint.GetComponent<Image>()->color, button.pressedColor);
    eng->Destroy(tint);
    eng.Frames(2);  // the image is freed; the button keeps tinting nothing
    Release(OnButton);
    EXPECT_EQ(clicks, 1);
    // The reference reads as empty once its object is destroyed, which is how the button can tell
    // that there is nothing left to tint.
    EXPECT_FALSE(button.targetGraphic);
}

TEST_F(PointerFixture, ClickListenersRunInOrderAndOneThatThrowsDoesNotStopTheRest) {
    // Must exist before the tap, or the message logged during it would not be captured.
    LogCapture log;
    std::vector<int> ran;
    int clicks = 0;
    Button& button = MakeButton("Button", {0, 0}, {300, 150}, clicks);
    // Second in line, after the counting listener from MakeButton. The count of 1 shows that the
    // one before it ran, and the 2 in `ran` that the one after it did.
    button.AddListener([&] {
        ran.push_back(1);
        throw std::runtime_error("listener failed");
    });
    button.AddListener([&] { ran.push_back(2); });
    eng.TapScreen(OnButton);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(ran, (std::vector<int>{1, 2}));
    EXPECT_TRUE(log.Contains("onClick of Button on 'Button' threw: listener failed"));
}

struct SliderFixture : PointerFixture {
    Slider* slider = nullptr;
    // A plain pointer into an object the engine owns. It must not be used once the Fill object is
    // destroyed; slider->fillRect is the one to ask then.
    RectTransform* fill = nullptr;
    std::vector<float> changes;

    void SetUp() override {
        // Has to come first, since Panel needs the root canvas as its parent.
        PointerFixture::SetUp();
        // 800 units wide = 400 pixels, from x = 70 to x = 470 on the screen.
        GameObject& o = Panel("Slider", {0, 0}, {800, 80});
        slider = &o.AddComponent<Slider>();
        GameObject& f = eng->CreateObject("Fill", &o);
        fill = &f.AddComponent<RectTransform>();
        // With no size of its own the fill takes its extent from its anchors alone, and those are
        // what the slider moves.
        fill->sizeDelta = {0, 0};
        // The fill lies over the slider, so it is kept out of raycasts and the press lands on the
        // slider's own Image.
        f.AddComponent<Image>().raycastTarget = false;
        slider->fillRect = fill;
        slider->onValueChanged.push_back([this](float v) { changes.push_back(v); });
    }
};

struct ClampCase {
    // `normalized` is the clamped value's place in the range: 15 in 10..20 gives (15 - 10) / (20 -
    // 10) = 0.5.
    float minValue, maxValue, set, expected, normalized;
};

class SliderValueTest : public SliderFixture, public ::testing::WithParamInterface<ClampCase> {};

TEST_P(SliderValueTest, ValueIsClampedAndTheFillFollows) {
    const auto& c = GetParam();
    // The range goes in before the value because SetValue clamps against it: under the default top
    // of 1, a 15 would be cut to 1.
    slider->minValue = c.minValue;
    slider->maxValue = c.maxValue;
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expected);
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), c.normalized);
    EXPECT_FLOAT_EQ(fill->anchorMax.x, c.normalized);
    EXPECT_FLOAT_EQ(fill->anchorMin.x, 0);
}

INSTANTIATE_TEST_SUITE_P(Values, SliderValueTest,
                         ::testing::Values(ClampCase{0, 1, 0.25f, 0.25f, 0.25f}, ClampCase{0, 1, -3, 0, 0},
                                           ClampCase{0, 1, 7, 1, 1}, ClampCase{10, 20, 15, 15, 0.5f},
                                           ClampCase{10, 20, 0, 10, 0}, ClampCase{10, 20, 99, 20, 1}));

TEST_F(SliderFixture, NotifiesOnlyOnChange) {
    slider->SetValue(0.5f);
    slider->SetValue(0.5f);
    slider->SetValue(2);
    slider->SetValue(3);  // clamped to the same 1
    slider->SetValueWithoutNotify(0.1f);
    // The repeated 0.5 is silent, 2 is clamped to 1 and reported, 3 gives 1 again and is silent,
    // and 0.1 changes the value without a call.
    EXPECT_EQ(changes, (std::vector<float>{0.5f, 1}));
    EXPECT_FLOAT_EQ(slider->value(), 0.1f);
}

TEST_F(SliderFixture, PressAndDragSetTheValueFromThePointer) {
    Press({70 + 100, 480});  // a quarter of the way along
    EXPECT_NEAR(slider->value(), 0.25f, 1e-4f);
    eng->Input().MoveTo({70 + 300, 480});
    eng.Frames(1);
    EXPECT_NEAR(slider->value(), 0.75f, 1e-4f);
    // The pointer has left the slider, which ends at x = 470, but the drag still belongs to it and
    // the value stops at the maximum.
    eng->Input().MoveTo({600, 480});  // past the end
    eng.Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    Release({600, 480});
    eng->Input().MoveTo({70, 480});  // not pressed any more
    eng.Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 1);
    EXPECT_NEAR(fill->anchorMax.x, 1, 1e-6f);
}

TEST_F(SliderFixture, SliderIsSafeWhenItsFillIsGone) {
    slider->SetValue(0.3f);
    eng->Destroy(fill->gameObject());
    eng.Frames(2);
    slider->SetValue(0.6f);
    eng.Frames(1);
    EXPECT_FLOAT_EQ(slider->value(), 0.6f);
    EXPECT_FALSE(slider->fillRect);
}

TEST_F(PointerFixture, PointerOverUIFollowsTheLastPointerPosition) {
    Panel("Panel", {0, 0}, {200, 200});
    eng->Input().MoveTo(ScreenCentre);
    eng.Frames(1);
    EXPECT_TRUE(Events().IsPointerOverUI());
    eng->Input().MoveTo(FarCorner);
    eng.Frames(1);
    EXPECT_FALSE(Events().IsPointerOverUI());
}

// A tap that closes an overlay swallows what follows it in its frame, up to the release of a
// press begun there, and the next clicks of a double click: none of it reaches the button
// beneath or the game's input. The closing
// release itself reaches the game, which heard its press, so no gesture is left open there.
TEST_F(PointerFixture, AGestureSwallowedByAClosingOverlayReachesNothingBeneath) {
    int beneath = 0;
    MakeButton("Beneath", {0, 0}, {400, 400}, beneath);
    GameObject& game = eng->CreateObject("Game");
    // Stands for the game's side of the input: it hears presses and releases apart from the UI, so
    // both paths can be counted.
    auto& player = game.AddComponent<PlayerInput>();
    int presses = 0, releases = 0;
    player.Bind("Press", [&](const CallbackContext& c) {
        if (c.started()) ++presses;
        if (c.canceled()) ++releases;
    });
    // Builds a fresh overlay for each round, because closing it destroys the canvas. Order 100
    // puts it over the root canvas.
    const auto overlay = [&] {
        GameObject& top = MakeCanvas("Overlay", 100);
        Button& close = Panel("Backdrop", {0, 0}, {1080, 1920}, &top).AddComponent<Button>();
        // `top` is itself a reference, so the capture refers to the canvas object and stays valid
        // after this lambda has returned.
        close.AddListener([this, &top] {
            Events().SwallowGesture();
            eng->Destroy(top);
        });
        eng.Frames(1);
    };
    const struct {
        const char* how;
        std::vector<bool> downs;  // the events of one frame: true a press, false a release
        int heldAfter;            // frames the last press is held before its release (-1: none)
        int presses, releases;    // what the game hears
    } cases[] = {
        {"a tap alone", {true, false}, -1, 1, 1},
        {"a second tap in its frame", {true, false, true, false}, -1, 1, 1},
        {"a second press in its frame, released later", {true, false, true}, 2, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        overlay();
        // The counters are shared by all rounds and are cleared only once the overlay stands, so
        // each case counts from zero.
        presses = releases = beneath = 0;
        // All events are queued with no frame between them, so the one frame that follows has to
        // handle the whole run.
        for (bool down : c.downs) down ? eng->Input().PressAt(ScreenCentre) : eng->Input().ReleaseAt(ScreenCentre);
        eng.Frames(1);
        // Only the third case gets here: its second press is still down, and neither that press
        // nor this later release may be counted.
        if (c.heldAfter >= 0) {
            eng.Frames(c.heldAfter);
            Release(ScreenCentre);
        }
        // Guards the next check: with the overlay still open, the button beneath would get no
        // click for the wrong reason.
        EXPECT_EQ(HitName(ScreenCentre), "Beneath") << "the overlay did not close";
        EXPECT_EQ(beneath, 0);
        EXPECT_EQ(presses, c.presses);
        EXPECT_EQ(releases, c.releases);
        // The next frame's tap is the player's own.
        Press(ScreenCentre);
        Release(ScreenCentre);
        // Shows that the swallowing ends with its gesture: the same button and the game both hear
        // this tap.
        EXPECT_EQ(beneath, 1);
        EXPECT_EQ(presses, c.presses + 1);
        EXPECT_EQ(releases, c.releases + 1);
    }
    // A double click whose second click comes frames later: the platform counts it in the run.
    overlay();
    presses = releases = beneath = 0;
    Press(ScreenCentre);
    Release(ScreenCentre);
    eng.Frames(5);
    // The 2 marks this press as the second click of a run, which ties it to the closing tap
    // although five frames lie between them.
    eng->Input().PressAt(ScreenCentre, 2);
    eng.Frames(1);
    Release(ScreenCentre);
    EXPECT_EQ(beneath, 0);
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(releases, 1);
    // A press without a count starts a new run, so it gets through to the button.
    Press(ScreenCentre);
    Release(ScreenCentre);
    EXPECT_EQ(beneath, 1);
}

}  // namespace
}  // namespace engine::ui
