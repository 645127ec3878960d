// The places' words as a player sees them on arrival: the names at the characters' feet clear of
// the phone button and of the speech box that comes up in a talk, the signs clear of the list of
// places still to visit.
#include "engine/render/SpriteRenderer.h"
#include "tests/game/places/PlacesFixture.h"
#include "tests/support/LabelInk.h"

namespace {

using namespace places_support;

// Opens a place at a chosen story step and checks that on-screen rectangles do not overlap. Both
// suites go through Open, which saves the step into the record before the scene loads, then let
// three seconds run so that positions have settled before anything is measured. The first suite
// gathers the covering rectangles and then holds the name tags against them; the second compares
// one list with one sign.
struct Visit {
    const char* scene;
    GameState step;
};

class NameLabels : public PlacesFixture, public ::testing::WithParamInterface<Visit> {};

TEST_P(NameLabels, StayClearOfThePhoneButtonAndTheSpeechBox) {
    const Visit v = GetParam();
    ASSERT_TRUE(Open(v.scene, [&](PlayerDataManager& p) { p.Data().GameState = static_cast<int32_t>(v.step); }));
    E().Seconds(3);  // past the arrival's camera moves
    std::vector<std::pair<std::string, engine::Rect>> covers;
    engine::Rect r;
    // A phone button that is absent or inactive at this step adds no cover, and the test goes on
    // with the speech boxes alone.
    if (auto* phone = Here("HudPhone"); phone && phone->activeInHierarchy() && testing_support::ScreenRect(*phone, r))
        covers.emplace_back("the phone button", r);
    // The speech boxes are hidden until a talk: measured where they will come up.
    for (const char* name : {"Box", "FlippedBox"}) {
        auto* box = Here(name);
        ASSERT_TRUE(box) << name;
        std::vector<engine::GameObject*> woken;
        // One inactive ancestor is enough to keep the box hidden, so the walk goes from the box up
        // to the root and notes just the objects it had to switch on.
        for (auto* o = box; o; o = o->Parent())
            if (!o->activeSelf()) {
                o->SetActive(true);
                woken.push_back(o);
            }
        ASSERT_TRUE(testing_support::ScreenRect(*box, r)) << name;
        covers.emplace_back(std::string("the speech ") + name, r);
        // Objects that were active beforehand are not in the list and stay on, so the second box
        // is measured from the same state as the first.
        for (auto* o : woken) o->SetActive(false);
    }
    int names = 0;
    for (auto* tag : E()->FindObjectsOfType<engine::render::WorldText>()) {
        if (tag->gameObject().name() != "NameTag" || !tag->gameObject().activeInHierarchy()) continue;
        engine::Rect ink;
        ASSERT_TRUE(testing_support::WorldLabelInk(*E(), *tag, ink));
        ++names;
        for (const auto& [what, r] : covers)
            EXPECT_FALSE(testing_support::Overlap(ink, r)) << "\"" << tag->text << "\" runs under " << what;
    }
    // With no active tag the loop above would check nothing and the test would pass empty.
    EXPECT_GT(names, 0);
}

// The scene name becomes the test's suffix, so each scene can appear once per suite.
INSTANTIATE_TEST_SUITE_P(Places, NameLabels,
                         ::testing::Values(Visit{"UptownCafe", GameState::FirstMinigame},
                                           Visit{"Studio12", GameState::LanaTask},
                                           Visit{"VogueBoutique", GameState::VisitBoutique},
                                           Visit{"RooftopGym", GameState::TyBarnesTask},
                                           Visit{"HarlemApartment", GameState::GoLive}),
                         [](const auto& info) { return std::string(info.param.scene); });

struct Signed {
    const char* scene;
    const char* sign;
};

class ChecklistAndSigns : public PlacesFixture, public ::testing::WithParamInterface<Signed> {};

TEST_P(ChecklistAndSigns, TheListOfPlacesToVisitLeavesThePlacesSignInSight) {
    const Signed s = GetParam();
    ASSERT_TRUE(Open(
        s.scene, [](PlayerDataManager& p) { p.Data().GameState = static_cast<int32_t>(GameState::ExploreHarlem); }));
    E().Seconds(3);
    // Also proves that the object exists, which the dereference below relies on.
    ASSERT_TRUE(Shown("SubMission"));
    engine::Rect list, sign;
    ASSERT_TRUE(testing_support::ScreenRect(*Here("SubMission"), list));
    ASSERT_TRUE(Here(s.sign) && testing_support::WorldBoxRect(*E(), *Here(s.sign), sign));
    EXPECT_FALSE(testing_support::Overlap(list, sign));
}

INSTANTIATE_TEST_SUITE_P(Places, ChecklistAndSigns,
                         ::testing::Values(Signed{"RooftopGym", "GymSign"}, Signed{"StreetMarket", "MarketSign"},
                                           Signed{"Studio12", "StudioSign"}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
