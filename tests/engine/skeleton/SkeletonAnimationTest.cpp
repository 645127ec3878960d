// Skeletal animation: bone hierarchy, key interpolation, tracks and their queues, completion,
// skins, attachments, slot colours, unknown names, the authored character and bad assets.
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonGraphic.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UILayout.h"
#include "tests/support/Files.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using engine::Color;
using engine::Vec2;
using engine::render::DrawCommand;
using engine::render::ShapeKind;
using engine::skeleton::SkeletonAnimation;
using engine::skeleton::SkeletonData;
using testing_support::TestEngine;

// An arm rotated a quarter turn with a hand two units along it, scaled twice along its length.
constexpr const char* Rig = R"({
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 1, "rotation": 90},
    {"name": "hand", "parent": "arm", "x": 2, "scaleX": 2}
  ],
  "slots": [
    {"name": "sleeve", "bone": "arm", "attachment": "box"},
    {"name": "glove", "bone": "hand", "attachment": "dot", "color": "#FFFFFF80"}
  ],
  "skins": {
    "default": {
      "sleeve": {"box": {"shape": "rect", "width": 1, "height": 1, "color": "#FF0000"},
                 "big": {"shape": "roundedRect", "width": 2, "height": 3, "radius": 0.5}},
      "glove": {"dot": {"shape": "circle", "width": 0.5, "height": 0.5}}
    },
    "blue": {"sleeve": {"box": {"shape": "gradient", "width": 1, "height": 1, "color": "#0000FF", "color2": "#000000"}}}
  },
  "animations": {
    "spin": {
      "bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 1, "value": 90}]},
                "hand": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 1, "y": 0}]}},
      "slots": {"sleeve": {"color": [{"time": 0, "color": "#FFFFFF"}, {"time": 1, "color": "#000000"}]}}
    },
    "hop": {"duration": 2, "bones": {"arm": {"rotate": [{"time": 0, "value": 0, "stepped": true}, {"time": 1, "value": 90}]}}},
    "blink": {"slots": {"glove": {"attachment": [{"time": 0, "name": ""}, {"time": 0.5, "name": "dot"}]}}},
    "sway": {"fps": 20, "bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 2, "value": 10}]}}},
    "swing": {"bones": {"arm": {"rotate": [{"time": 0, "value": 0}, {"time": 2, "value": 10}]}}}
  }
})";

// Builds skeleton data straight from JSON text, without going through Resources. The file argument
// ends up in error messages: the unknown-skin test looks for "Rig.json" there, so changing the
// default name breaks it.
std::shared_ptr<const SkeletonData> Parse(const std::string& text, const std::string& file = "skeletons/Rig.json") {
    const engine::Json doc = engine::ParseJson(text, file);
    return std::make_shared<const SkeletonData>(SkeletonData::FromJson(engine::JsonReader(doc, file)));
}

// The tolerance is needed because a quarter turn computed in floats leaves tiny remainders where
// the exact result is 0. A failure is reported at these lines and not at the caller, so the
// printed values are the clue to which check failed.
void ExpectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
}

// Gives each test its own engine with one object playing the rig above, so poses, tracks and
// handlers don't carry over between tests. Most tests move time by calling Advance on the
// component. Those that run eng.Frames instead also cover the engine clock and its time scale.
class SkeletonAnimationTest : public ::testing::Test {
protected:
    void SetUp() override {
        object = &eng->CreateObject("Rig");
        anim = &object->AddComponent<SkeletonAnimation>();
        anim->SetSkeleton(Parse(Rig));
    }
    // Collects draw commands from the component directly, with no camera or canvas involved. They
    // come in slot order, so with the full rig index 0 is the sleeve and index 1 the glove; an
    // emptied slot adds no command and shifts the ones after it.
    std::vector<DrawCommand> Drawn() const {
        std::vector<DrawCommand> out;
        anim->Draw({}, out);
        return out;
    }
    // The local rotation in degrees, with the arm's setup value of 90 included. Rotate keys are
    // offsets from that setup pose, so a key value of 22.5 reads as 112.5 here.
    float ArmRotation() { return anim->FindBone("arm")->rotation; }

    // Owns the object and the component that the two pointers below refer to, so they are good for
    // as long as the fixture lives.
    TestEngine eng;
    engine::GameObject* object = nullptr;
    SkeletonAnimation* anim = nullptr;
};

TEST_F(SkeletonAnimationTest, WorldTransformsComposeThroughTheHierarchy) {
    ExpectNear(anim->FindBone("arm")->WorldPosition(), {1, 0});
    // The hand sits 2 along an arm that is turned to point up from (1, 0), which puts its origin
    // at (1, 2). Its own scaleX of 2 doubles the local x axis before the arm turns it, so local
    // (1, 0) lands 2 further up at (1, 4), while local (0, 1) is unscaled and lands one to the
    // left at (0, 2).
    const auto& hand = anim->FindBone("hand")->WorldTransform();
    ExpectNear(hand.Apply({0, 0}), {1, 2});
    ExpectNear(hand.Apply({1, 0}), {1, 4});  // scaled along the arm, which points up
    ExpectNear(hand.Apply({0, 1}), {0, 2});

    // Drawn centred on the bone, through the object's own transform.
    object->transform().SetLocalPosition({10, 0, 0});
    // A command's local space starts at a corner of the shape, so half the size is its centre. The
    // glove is on the hand at (1, 2), and the object's offset of 10 moves that to (11, 2).
    const auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    ExpectNear(drawn[1].toScreen.Apply(drawn[1].size / 2), {11, 2});
}

// Spin adds 0 to 90 degrees to the arm over one second, moves the hand by 1 within half a second
// and fades the sleeve to black. At 0.25 s that gives 90 + 22.5 = 112.5 degrees, 2 + 0.5 = 2.5 for
// the hand and 0.75 for the colour. At 0.75 s the hand is past its last key and stays at 3 while
// the other two still move.
TEST_F(SkeletonAnimationTest, KeysBlendLinearlyAndSteppedKeysHold) {
    ASSERT_TRUE(anim->SetAnimation(0, "spin", false));
    struct Case {
        float time;
        float rotation;
        float handX;
        float colour;
    };
    // Advance takes a step and not an absolute time, so the loop remembers where it stands and
    // passes the difference. The cases must therefore stay in ascending order of time.
    float at = 0;
    for (const Case& c :
         {Case{0, 90, 2, 1}, Case{0.25f, 112.5f, 2.5f, 0.75f}, Case{0.75f, 157.5f, 3, 0.25f}, Case{2, 180, 3, 0}}) {
        anim->Advance(c.time - at);
        at = c.time;
        EXPECT_NEAR(ArmRotation(), c.rotation, 1e-3f) << c.time;
        EXPECT_NEAR(anim->FindBone("hand")->position.x, c.handX, 1e-4f) << c.time;
        EXPECT_NEAR(anim->FindSlot("sleeve")->color.r, c.colour, 1e-4f) << c.time;
    }
    // The first key of hop is stepped: at 0.9 s the arm still has the offset 0 instead of a blend
    // towards 90, and at 1.1 s it has jumped to the second key.
    anim->SetAnimation(0, "hop", false);
    anim->Advance(0.9f);
    EXPECT_NEAR(ArmRotation(), 90, 1e-4f);
    anim->Advance(0.2f);
    EXPECT_NEAR(ArmRotation(), 180, 1e-4f);  // past the last key, held to the longer duration
}

// Completion belongs to one-shots and fires a single time, however long the finished animation
// then stays on its track. A loop passes its end without reporting anything.
TEST_F(SkeletonAnimationTest, LoopingWrapsAndOnlyOneShotsReportCompletionOnce) {
    std::vector<std::pair<int, std::string>> completed;
    anim->onComplete = [&](int track, const std::string& name) { completed.emplace_back(track, name); };
    anim->SetAnimation(0, "spin", true);
    // Spin lasts one second, the time of its last key, so 1.25 s wraps to 0.25 s and the arm reads
    // 90 + 22.5. The further 3 s go round three more times, still without a completion.
    anim->Advance(1.25f);
    EXPECT_NEAR(ArmRotation(), 112.5f, 1e-3f);
    anim->Advance(3);
    EXPECT_TRUE(completed.empty());

    // Both tracks now key the arm. By the end of this block track 0 has reached 6.35 s, which
    // wraps to 0.35 s and would give 121.5 degrees, while track 1 is held at 180. Reading 180
    // shows that the higher track is applied last.
    anim->SetAnimation(1, "spin", false);
    anim->Advance(0.5f);
    EXPECT_TRUE(completed.empty());
    anim->Advance(0.6f);
    anim->Advance(1);
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0], std::make_pair(1, std::string("spin")));
    EXPECT_EQ(anim->CurrentAnimation(1), "spin");  // held on its last pose
    EXPECT_NEAR(ArmRotation(), 180, 1e-3f);        // the higher track wins

    // A handler may start another animation on the track that just completed.
    anim->onComplete = [&](int track, const std::string&) { anim->SetAnimation(track, "hop", true); };
    // The handler replaces the track's animation while Advance is still working on that track, so
    // the component must not overwrite or reuse the finished entry after calling it.
    anim->SetAnimation(1, "spin", false);
    anim->Advance(1.01f);
    EXPECT_EQ(anim->CurrentAnimation(1), "hop");
}

// Sixty frames make one second of engine time, and the component's own scale of 0.5 turns that
// into 0.5 s on the track. Setting the clock's scale to 0 freezes the track as well, so the two
// scales multiply.
TEST_F(SkeletonAnimationTest, TheClockDrivesTracksThroughTheTimeScale) {
    anim->SetAnimation(0, "hop", true);
    anim->timeScale = 0.5f;
    eng.Frames(60);
    EXPECT_NEAR(anim->TrackTime(0), 0.5f, 1e-3f);
    eng->Clock().timeScale = 0;
    eng.Frames(10);
    EXPECT_NEAR(anim->TrackTime(0), 0.5f, 1e-3f);
}

// A slow loop with its own rate holds each pose until the clock's next step, so the frames between
// draw exactly what the last one did; skeletons at one rate step together whenever they started.
TEST_F(SkeletonAnimationTest, AnAnimationWithItsOwnRateChangesOnlyOnTheClocksSteps) {
    // Three rigs are compared: two play sway, which carries a rate of 20, but start a frame apart;
    // the third plays swing, which has the same keys and no rate. The offset start shows that the
    // steps come from the shared clock and not from each track's own start.
    auto& other = eng->CreateObject("Other").AddComponent<SkeletonAnimation>();
    other.SetSkeleton(Parse(Rig));
    auto& every = eng->CreateObject("Every").AddComponent<SkeletonAnimation>();
    every.SetSkeleton(Parse(Rig));
    anim->SetAnimation(0, "sway", true);
    every.SetAnimation(0, "swing", true);
    eng.Frames(1);
    other.SetAnimation(0, "sway", true);  // a frame later
    // The rotations are compared with exact equality below, so a pose that is held must not be
    // recomputed from a slightly later time.
    const auto poses = [&] {
        return std::array{ArmRotation(), other.FindBone("arm")->rotation, every.FindBone("arm")->rotation};
    };
    auto last = poses();
    int steps = 0;
    for (int frame = 0; frame < 60; ++frame) {
        eng.Frames(1);
        const auto now = poses();
        EXPECT_EQ(now[0] != last[0], now[1] != last[1]) << frame;  // together, exactly held between
        EXPECT_NE(now[2], last[2]) << frame;                       // without a rate: every frame
        // At 60 frames and 20 poses a second the pose changes on every third frame, hence the 20
        // steps expected after the loop.
        steps += now[0] != last[0];
        last = now;
    }
    EXPECT_EQ(steps, 20);
    // Still on the animation's own time: a second in, half way.
    EXPECT_NEAR(ArmRotation(), 95, 0.5f);
    // A new animation is posed at once, whatever the step.
    anim->SetAnimation(0, "hop", false);
    EXPECT_NEAR(ArmRotation(), 90, 1e-4f);
}

// Posed on whole steps of its loop, an animation with a rate shows the same bits every time
// round, so a screen showing only it repeats too (and its changes can be written back, not drawn).
TEST_F(SkeletonAnimationTest, ALoopWithItsOwnRateRepeatsItsPosesBitForBit) {
    anim->SetAnimation(0, "sway", true);  // 2 s at 20 a second: 40 poses a loop
    eng.Frames(7);                        // started between two of the clock's steps
    // A rotation is recorded when it differs from the last one, so the list holds one entry per
    // pose and not one per frame. That works because neighbouring poses of sway always differ,
    // including the last and first of a loop.
    std::vector<float> shown{ArmRotation()};
    for (int frame = 0; frame < 3 * 120; ++frame) {
        eng.Frames(1);
        if (ArmRotation() != shown.back()) shown.push_back(ArmRotation());
    }
    // Three loops of 120 frames give about 120 entries. The lower bound keeps the next loop from
    // passing with few or no pairs to compare.
    ASSERT_GE(shown.size(), 100u);
    // Entries 40 apart are the same pose one loop later, and they must be equal to the last bit.
    // Taking the time from an ever-growing float sum would drift and fail here.
    for (size_t i = 0; i + 40 < shown.size(); ++i) ASSERT_EQ(shown[i], shown[i + 40]) << i;
    // Half a loop apart the poses must differ, which rules out an animation that repeats because
    // it stands still.
    EXPECT_NE(shown[0], shown[20]);
}

// Walks one track through the ways a queued entry can start: after a one-shot, by a delay, at the
// end of a loop's pass and on an empty track. Each block continues from the state the previous one
// left, so their order matters.
TEST_F(SkeletonAnimationTest, QueuedAnimationsFollowByDelayOrAtTheEndOfAPass) {
    // Delay 0 after a one-shot: when it ends, carrying the spare time over.
    anim->SetAnimation(0, "spin", false);
    // Spin ends at 1 s. The two steps add up to 1.1 s, so hop begins with the 0.1 s left over
    // instead of starting at 0, and timing does not depend on how the steps are cut.
    anim->AddAnimation(0, "hop", true, 0);
    anim->Advance(0.9f);
    EXPECT_EQ(anim->CurrentAnimation(0), "spin");
    anim->Advance(0.2f);
    EXPECT_EQ(anim->CurrentAnimation(0), "hop");
    EXPECT_NEAR(anim->TrackTime(0), 0.1f, 1e-4f);

    // A positive delay counts from the previous entry's start, cutting a loop short.
    anim->AddAnimation(0, "spin", false, 0.5f);
    anim->Advance(0.3f);
    EXPECT_EQ(anim->CurrentAnimation(0), "hop");
    anim->Advance(0.2f);
    EXPECT_EQ(anim->CurrentAnimation(0), "spin");

    // Delay 0 after a loop: at the end of the pass in progress.
    anim->SetAnimation(0, "hop", true);
    // At 2.5 s hop is in its second pass, which ends at 4 s. It is still playing at 3.9 s and has
    // given way to spin at 4.1 s.
    anim->Advance(2.5f);
    anim->AddAnimation(0, "spin", false, 0);
    anim->Advance(1.4f);
    EXPECT_EQ(anim->CurrentAnimation(0), "hop");
    anim->Advance(0.2f);
    EXPECT_EQ(anim->CurrentAnimation(0), "spin");

    // SetAnimation drops the queue.
    anim->AddAnimation(0, "hop", true, 0);
    anim->SetAnimation(0, "blink", false);
    anim->Advance(5);
    EXPECT_EQ(anim->CurrentAnimation(0), "blink");

    // On an empty track the delay counts from now; until then the setup pose shows.
    anim->ClearTrack(0);
    EXPECT_EQ(anim->CurrentAnimation(0), "");
    EXPECT_NEAR(ArmRotation(), 90, 1e-4f);
    anim->AddAnimation(0, "spin", false, 0.5f);
    anim->Advance(0.4f);
    EXPECT_EQ(anim->CurrentAnimation(0), "");
    EXPECT_NEAR(ArmRotation(), 90, 1e-4f);
    // The total of 0.75 s is 0.25 s past the delay. Spin starts with that remainder, which again
    // gives 112.5 degrees.
    anim->Advance(0.35f);
    EXPECT_EQ(anim->CurrentAnimation(0), "spin");
    EXPECT_NEAR(ArmRotation(), 112.5f, 1e-3f);
}

// A slot is drawn with the attachment's colour multiplied by the slot's colour, and the attachment
// is looked up in the current skin first and in the default skin after that.
TEST_F(SkeletonAnimationTest, SkinsAttachmentsAndSlotColoursChangeWhatIsDrawn) {
    auto drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(drawn[0].kind, ShapeKind::Rect);
    EXPECT_EQ(drawn[0].color, (Color{1, 0, 0, 1}));
    EXPECT_NEAR(drawn[1].color.a, 128 / 255.0f, 1e-3f);  // the slot's setup colour tints

    anim->SetSkin("blue");
    EXPECT_EQ(anim->SkinName(), "blue");
    drawn = Drawn();
    EXPECT_EQ(drawn[0].kind, ShapeKind::Gradient);
    EXPECT_EQ(drawn[1].kind, ShapeKind::Circle);  // not in the skin: taken from the default one

    // The blue skin's box is (0, 0, 1), so a slot colour with half blue leaves (0, 0, 0.5).
    anim->FindSlot("sleeve")->color = {1, 1, 0.5f, 1};
    EXPECT_EQ(Drawn()[0].color, (Color{0, 0, 0.5f, 1}));

    ASSERT_TRUE(anim->SetAttachment("sleeve", "big"));
    drawn = Drawn();
    EXPECT_EQ(drawn[0].kind, ShapeKind::RoundedRect);
    EXPECT_EQ(drawn[0].size, (Vec2{2, 3}));
    EXPECT_FLOAT_EQ(drawn[0].radius, 0.5f);
    // An empty name takes the attachment off the slot, and the slot then produces no draw command
    // at all.
    ASSERT_TRUE(anim->SetAttachment("glove", ""));
    EXPECT_EQ(Drawn().size(), 1u);
    EXPECT_EQ(anim->FindSlot("glove")->AttachmentName(), "");

    anim->SetSlotsToSetupPose();
    drawn = Drawn();
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_EQ(anim->FindSlot("sleeve")->AttachmentName(), "box");
    EXPECT_EQ(drawn[0].color, (Color{0, 0, 1, 1}));  // setup colour, skin kept
}

// A slot remembers its attachment by name, and the name is resolved again whenever the skin
// changes. "big" thus survives the swap to a skin that lacks it, and "box" turns into whatever
// shape the new skin gives it.
TEST_F(SkeletonAnimationTest, SkinSwapsKeepAttachmentsByNameAndAnUnknownSkinIsAnArgumentError) {
    anim->SetAttachment("sleeve", "big");
    anim->SetSkin("blue");
    EXPECT_EQ(anim->AttachmentOn("sleeve"), "big");  // "blue" has no "big": drawn from "default"
    EXPECT_EQ(Drawn()[0].kind, ShapeKind::RoundedRect);
    anim->SetAttachment("sleeve", "box");
    EXPECT_EQ(Drawn()[0].kind, ShapeKind::Gradient);
    // Written out instead of using EXPECT_THROW because the message is checked too: it must name
    // both the skin and the skeleton's file.
    try {
        anim->SetSkin("green");
        FAIL() << "no error";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("'green'"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Rig.json"), std::string::npos) << e.what();
    }
    // The failed call must leave the previous skin in place. An empty name is valid, though, and
    // goes back to the default skin alone.
    EXPECT_EQ(anim->SkinName(), "blue");
    anim->SetSkin("");
    EXPECT_EQ(anim->SkinName(), "");
    EXPECT_EQ(Drawn()[0].kind, ShapeKind::Rect);
    // Reading from a slot that does not exist yields an empty name and no exception.
    EXPECT_EQ(anim->AttachmentOn("cape"), "");
    EXPECT_EQ(anim->SlotColor("glove").a, 128 / 255.0f);
}

TEST_F(SkeletonAnimationTest, TheQueueOfATrackCanBeReadBack) {
    anim->SetAnimation(0, "spin", false);
    anim->AddAnimation(0, "hop", true, 2);
    anim->AddAnimation(0, "blink", false, 0);
    // Asserted and not merely expected, because the next lines dereference the animation pointers,
    // which are null for an index past the end of the queue.
    ASSERT_EQ(anim->QueueLength(0), 2u);
    EXPECT_EQ(*anim->Queued(0, 0).animation, "hop");
    EXPECT_TRUE(anim->Queued(0, 0).loop);
    EXPECT_FLOAT_EQ(anim->Queued(0, 0).delay, 2);
    EXPECT_EQ(*anim->Queued(0, 1).animation, "blink");
    // A delay of 0 is resolved when the entry is queued: it reads back as 2, the length of hop,
    // which comes before it.
    EXPECT_FLOAT_EQ(anim->Queued(0, 1).delay, 2);  // at the end of hop's first pass
    EXPECT_EQ(anim->Queued(0, 2).animation, nullptr);
    EXPECT_EQ(anim->QueueLength(7), 0u);
    // Hop starts at 2 s and leaves the queue at that moment, so only blink is still waiting.
    anim->Advance(2.1f);
    EXPECT_EQ(anim->CurrentAnimation(0), "hop");
    EXPECT_EQ(anim->QueueLength(0), 1u);
    anim->SetAnimation(0, "spin", false);
    EXPECT_EQ(anim->QueueLength(0), 0u);
}

// The graphic is drawn through its canvas and must not be drawn a second time by the world camera.
// The rig has two visible slots, so four commands would mean both passes picked it up.
TEST(SkeletonGraphicTest, DrawsInsideItsRectangleOnACanvasAndNotInTheWorld) {
    TestEngine eng;
    eng->CreateObject("Camera").AddComponent<engine::render::Camera>();
    auto& canvas = eng->CreateObject("Canvas");
    canvas.AddComponent<engine::ui::Canvas>();
    canvas.AddComponent<engine::ui::CanvasScaler>();
    auto& box = engine::ui::AddBox(canvas, "Portrait", {0, 0}, {400, 400});
    auto& graphic = box.AddComponent<engine::skeleton::SkeletonGraphic>();
    graphic.SetSkeleton(Parse(Rig));
    // One skeleton unit becomes 50 canvas units, and the pivot puts the skeleton's origin at the
    // middle of the 400 by 400 box.
    graphic.scale = 50;
    graphic.pivot = {0.5f, 0.5f};
    eng.Frames(1);
    engine::render::DrawList list;
    eng->Renderer().Collect(list);
    ASSERT_EQ(list.Commands().size(), 2u);
    // The sleeve sits at (1, 0) in skeleton space: 50 canvas units right of the box centre.
    engine::Vec2 centre;
    ASSERT_TRUE(engine::ui::UILayout::ScreenCenter(box, centre));
    const DrawCommand& sleeve = list.Commands()[0];
    const Vec2 drawn = sleeve.toScreen.Apply(sleeve.size / 2);
    // The sleeve is one skeleton unit wide, whichever way the arm turns it.
    const Vec2 side = sleeve.toScreen.Apply({1, 0}) - sleeve.toScreen.Apply({0, 0});
    const float unit = std::sqrt(side.x * side.x + side.y * side.y);
    EXPECT_NEAR(drawn.y, centre.y, 0.5f);
    EXPECT_GT(drawn.x, centre.x);
    EXPECT_NEAR((drawn.x - centre.x) / unit, 1, 1e-3f);  // one skeleton unit to the right
    auto& group = box.AddComponent<engine::ui::CanvasGroup>();
    group.alpha = 0.5f;
    // The list is collected into a second time. Index 0 must now hold the faded sleeve, so this
    // passes only if Collect replaces the old commands, whose alpha was 1.
    eng->Renderer().Collect(list);
    EXPECT_NEAR(list.Commands()[0].color.a, 0.5f, 1e-4f);
}

// When an animation leaves, what it keyed must not stick. Blink hides the glove with its key at
// time 0, and spin has no key for that slot, so the glove has to come back from the setup pose.
// The sleeve is half faded when its track is cleared and must return to white.
TEST_F(SkeletonAnimationTest, SlotsAnAnimationKeyedReturnToSetupWhenItLeaves) {
    anim->SetAnimation(0, "blink", true);
    EXPECT_EQ(anim->FindSlot("glove")->AttachmentName(), "");
    anim->SetAnimation(0, "spin", false);
    EXPECT_EQ(anim->FindSlot("glove")->AttachmentName(), "dot");
    anim->Advance(0.5f);
    anim->ClearTrack(0);
    EXPECT_EQ(anim->FindSlot("sleeve")->color, Color::White());
}

TEST_F(SkeletonAnimationTest, UnknownNamesWarnByNameAndChangeNothing) {
    anim->SetAnimation(0, "spin", true);
    // Capture begins after the valid call above, so the lines searched for come from the failing
    // calls below.
    engine::LogCapture log;
    EXPECT_FALSE(anim->SetAnimation(0, "dance", true));
    EXPECT_FALSE(anim->AddAnimation(0, "jig", true, 0));
    EXPECT_FALSE(anim->SetAnimation(9, "spin", true));
    // Unlike the other setters here, SetSkin throws for an unknown name, so it is absent from the
    // list of logged names.
    EXPECT_THROW(anim->SetSkin("green"), std::invalid_argument);
    EXPECT_FALSE(anim->SetAttachment("cape", "box"));
    EXPECT_FALSE(anim->SetAttachment("sleeve", "cape_red"));
    EXPECT_FALSE(anim->SetAttachment("sleeve", "dot"));  // another slot's attachment
    EXPECT_EQ(anim->FindSlot("tail"), nullptr);
    for (const char* name : {"'dance'", "'jig'", "track 9", "'cape'", "'cape_red'", "'dot'", "'tail'"})
        EXPECT_TRUE(log.Contains(name)) << name;
    EXPECT_EQ(anim->CurrentAnimation(0), "spin");
    EXPECT_EQ(anim->SkinName(), "");
    EXPECT_EQ(anim->FindSlot("sleeve")->AttachmentName(), "box");

    // A component that was never given a skeleton refuses animations and still has to get through
    // a frame.
    auto& bare = eng->CreateObject("Bare").AddComponent<SkeletonAnimation>();
    EXPECT_FALSE(bare.SetAnimation(0, "idle", true));
    EXPECT_EQ(bare.CurrentAnimation(0), "");
    eng.Frames(1);
}

TEST(SkeletonAssetTest, TheCharacterLoadsAndDrawsThroughTheCamera) {
    TestEngine eng;
    eng->CreateObject("Camera").AddComponent<engine::render::Camera>();
    auto& character = eng->CreateObject("Player");
    auto& anim = character.AddComponent<SkeletonAnimation>();
    anim.SetSkeletonAsset("skeletons/character");
    // These names are a contract between the authored asset and the code that plays it, so
    // renaming one in the asset fails here.
    for (const char* name : {"idle", "talk", "walk", "wave", "equip"}) EXPECT_TRUE(anim.HasAnimation(name)) << name;
    for (const char* name : {"skin_light", "skin_tan", "skin_brown", "skin_dark"})
        EXPECT_TRUE(anim.HasSkin(name)) << name;

    engine::LogCapture log;
    anim.SetSkin("skin_tan");
    // Every piece of the wardrobe fits a slot of the skeleton.
    const engine::Json clothes = engine::Resources::ReadJson("wardrobe/ClothesDB");
    // Each piece is put on in turn, replacing what the same slot wore before. The state left
    // behind depends on the order of the items, so a fixed outfit is set afterwards before
    // anything is counted.
    for (const auto& item : clothes.at("Items"))
        for (const auto& a : item.at("Attachments"))
            EXPECT_TRUE(anim.SetAttachment(a.at("Slot").get<std::string>(), a.at("Attachment").get<std::string>()))
                << a.dump();
    for (const auto& [slot, attachment] : {std::pair{"top", "shirt_white_tee"},
                                           {"bottom", "trousers_blue_jeans"},
                                           {"dress", ""},
                                           {"hair_front", "hair_long_waves_front"},
                                           {"hair_back", "hair_long_waves_back"}})
        anim.SetAttachment(slot, attachment);
    anim.FindSlot("hair_front")->color = {0.35f, 0.22f, 0.15f, 1};
    anim.SetAnimation(0, "idle", true);
    eng.Frames(3);
    // The streamed part is evaluated only when the check fails, and then there is at least one
    // line, so front() is not called on an empty list.
    EXPECT_TRUE(log.Lines().empty()) << log.Lines().front().text;

    engine::render::DrawList list;
    eng->Renderer().Collect(list);
    size_t visible = 0;
    // Works out how many commands the renderer should produce: none for a slot that is empty or
    // fully transparent, two for a shape with a pair spacing, and one otherwise.
    for (const auto& slot : anim.GetSkeleton()->Slots())
        if (slot.Shape() && slot.Shape()->color.a * slot.color.a > 0) visible += slot.Shape()->pairSpacing > 0 ? 2 : 1;
    ASSERT_GE(visible, 20u);
    ASSERT_EQ(list.Commands().size(), visible);
    // The head is drawn above the body and both sit on screen.
    for (const DrawCommand& c : list.Commands()) {
        const Vec2 centre = c.toScreen.Apply(c.size / 2);
        EXPECT_GT(centre.x, 0);
        EXPECT_GT(centre.y, 0);
    }
    auto centreOf = [&](const std::string& slotName) {
        size_t index = 0;
        for (const auto& slot : anim.GetSkeleton()->Slots()) {
            if (!slot.Shape() || slot.Shape()->color.a * slot.color.a <= 0) continue;
            if (slot.Name() == slotName) break;
            ++index;
        }
        const DrawCommand& c = list.Commands()[index];
        return c.toScreen.Apply(c.size / 2);
    };
    EXPECT_LT(centreOf("head").y, centreOf("body").y);  // screen y grows downwards
    EXPECT_LT(centreOf("body").y, centreOf("shoe_left").y);

    // Walking moves the legs; waving lifts the arm over the shoulder.
    const float legAtRest = anim.FindBone("leg_left")->rotation;
    anim.SetAnimation(0, "walk", true);
    anim.Advance(0.1f);
    EXPECT_NEAR(anim.FindBone("leg_left")->rotation, legAtRest + 12, 1e-3f);
    anim.SetAnimation(0, "wave", false);
    anim.Advance(0.5f);
    // World y grows upwards, the opposite of the screen comparisons above, so a raised hand has
    // the larger value.
    EXPECT_GT(anim.FindBone("hand_left")->WorldPosition().y, anim.FindBone("neck")->WorldPosition().y);
}

// Each case breaks one thing in an otherwise loadable asset and expects an AssetError that gives
// both the path of the field and the file, so that whoever edits the asset can find the mistake.
TEST(SkeletonAssetTest, MalformedAssetsNameTheFileAndTheField) {
    const auto root = testing_support::FreshDir("assets");
    const auto previous = engine::Resources::Root();
    engine::Resources::SetRoot(root);
    // The root is shared by the whole process. The destructor restores it on every way out of the
    // test, and clears the cache so that nothing loaded from the temporary folder is handed to a
    // later test.
    struct RootGuard {
        std::filesystem::path previous;
        ~RootGuard() {
            engine::Resources::SetRoot(previous);
            engine::Resources::ClearCache();
        }
    } guard{previous};

    const std::string bones = R"("bones": [{"name": "root"}, {"name": "arm", "parent": "root"}])";
    const std::string slots = R"("slots": [{"name": "sleeve", "bone": "arm"}])";
    const std::string skin = R"("skins": {"default": {"sleeve": {"box": {"shape": "rect", "width": 1, "height": 1}}}})";
    // The name doubles as the file name, and the fragment must appear in the error text. An empty
    // text means that no file is written, which is how the missing file is tested.
    struct Case {
        const char* name;
        std::string text;
        const char* fragment;
    };
    const std::vector<Case> cases = {
        {"NoBones", "{}", "NoBones.json: bones: missing"},
        {"Orphan", R"({"bones": [{"name": "root"}, {"name": "arm", "parent": "leg"}]})",
         "bones[1].parent: no bone 'leg'"},
        {"SlotBone", R"({)" + bones + R"(, "slots": [{"name": "s", "bone": "tail"}]})",
         "slots[0].bone: no bone 'tail'"},
        {"Colour", R"({)" + bones + R"(, "slots": [{"name": "s", "bone": "arm", "color": "red"}]})",
         "slots[0].color: expected a colour"},
        {"Shape",
         "{" + bones + "," + slots +
             R"(, "skins": {"default": {"sleeve": {"box": {"shape": "star", "width": 1, "height": 1}}}}})",
         "skins.default.sleeve.box.shape"},
        {"Width",
         "{" + bones + "," + slots + R"(, "skins": {"default": {"sleeve": {"box": {"shape": "rect", "height": 1}}}}})",
         "skins.default.sleeve.box.width: missing"},
        {"SkinSlot", "{" + bones + "," + slots + R"(, "skins": {"default": {"cape": {}}}})",
         "skins.default.cape: no slot 'cape'"},
        {"Setup",
         R"({)" + bones + R"(, "slots": [{"name": "sleeve", "bone": "arm", "attachment": "big"}], )" + skin + "}",
         "slots[0].attachment: no skin has an attachment 'big'"},
        {"AnimBone",
         "{" + bones + "," + slots + "," + skin +
             R"(, "animations": {"spin": {"bones": {"leg": {"rotate": [{"time": 0, "value": 1}]}}}}})",
         "animations.spin.bones.leg: no bone 'leg'"},
        {"KeyValue",
         "{" + bones + "," + slots + "," + skin +
             R"(, "animations": {"spin": {"bones": {"arm": {"rotate": [{"time": 0}]}}}}})",
         "animations.spin.bones.arm.rotate[0].value: missing"},
        {"KeyOrder",
         "{" + bones + "," + slots + "," + skin +
             R"(, "animations": {"spin": {"bones": {"arm": {"rotate": [{"time": 1, "value": 0}, {"time": 0.5, "value": 1}]}}}}})",
         "rotate[1].time: keys must be in time order"},
        {"Timeline",
         "{" + bones + "," + slots + "," + skin + R"(, "animations": {"spin": {"bones": {"arm": {"spin": []}}}}})",
         "animations.spin.bones.arm.spin"},
        {"KeyAttachment",
         "{" + bones + "," + slots + "," + skin +
             R"(, "animations": {"show": {"slots": {"sleeve": {"attachment": [{"time": 0, "name": "cape"}]}}}}})",
         "animations.show.slots.sleeve.attachment[0].name: no skin has an attachment 'cape'"},
        {"Rate", "{" + bones + "," + slots + "," + skin + R"(, "animations": {"spin": {"fps": -5, "bones": {}}}})",
         "animations.spin.fps: expected poses a second"},
        {"Syntax", R"({"bones": [)", "Syntax.json"},
        {"Missing", "", "Missing.json"},
    };
    for (const Case& c : cases)
        if (!c.text.empty()) testing_support::WriteFile(root / "skeletons" / (std::string(c.name) + ".json"), c.text);
    for (const Case& c : cases) {
        try {
            engine::Resources::Load<SkeletonData>(std::string("skeletons/") + c.name);
            // Records the failure without leaving the test, so one asset that loads by mistake
            // does not hide the results of the cases after it.
            ADD_FAILURE() << c.name << " loaded";
        } catch (const engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << c.name << ": " << e.what();
            EXPECT_NE(std::string(e.what()).find(std::string("skeletons/") + c.name + ".json"), std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
