// The relationship meter's five hearts by level and points, its two colour tiers, and the
// names shown on friend and rival cards.
#include "engine/core/GameObject.h"
#include "engine/ui/UIBuilder.h"
#include "game/core/data/so/Rules.h"
#include "game/gameplay/components/FriendCardView.h"
#include "game/scenes/FriendWidgets.h"
#include "game/ui/RelationshipMeterView.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

using namespace Tessarin::Corvantine;
using Gameplay::Components::FriendCardView;
using testing_support::TestEngine;
using UI::RelationshipMeterView;
using UI::UnmetRelationshipDisplay;

// Builds a real meter through the scene's own widget builder and keeps the same Rules object the
// meter uses, so expected fills are worked out from the requirements the meter reads.
struct MeterTest : ::testing::Test {
    TestEngine eng;
    std::shared_ptr<Core::Data::SO::Rules> rules = std::make_shared<Core::Data::SO::Rules>();
    // Set in SetUp and not owned here: the component belongs to its game object, which lives in
    // the engine above.
    RelationshipMeterView* meter = nullptr;

    void SetUp() override {
        engine::GameObject& canvas = eng->CreateObject("Canvas");
        engine::ui::AddRect(canvas);
        meter = &Scenes::AddHeartMeter(canvas, {0, 0}, 60, rules);
    }
    std::array<float, 5> Fills() const {
        std::array<float, 5> f{};
        for (int i = 0; i < 5; ++i) f[static_cast<size_t>(i)] = meter->HeartFill(i);
        return f;
    }
    // Returned as a float so that dividing points by it keeps the fraction. Two ints would give 0
    // for every heart that is partly filled.
    float Need(int level) const { return static_cast<float>(rules->GetRequirementFriendPoint(level)); }
};

// Each case sets a level and points, then compares all five hearts, the tier colours and the
// meter's visibility.
TEST_F(MeterTest, HeartsFollowTheLevelAndThePointsTowardTheNext) {
    struct Case {
        int level;
        int point;
        std::array<float, 5> hearts;
        bool tier2;
    };
    const int need5 = rules->GetRequirementFriendPoint(5);
    const int need1 = rules->GetRequirementFriendPoint(1);
    const int need8 = rules->GetRequirementFriendPoint(8);
    // Levels 1 to 5 are tier 1 and 6 to 10 are tier 2. Hearts before the current one are full,
    // later ones are empty, and the current one shows points / need, held between 0 and 1. Level 8
    // is the third level of tier 2: two full hearts, then need8 / need8 = 1. Level 12 is taken as
    // 10, the fifth heart, so with 0 points four are full.
    const Case cases[] = {
        {-1, 50, {0, 0, 0, 0, 0}, false},  // not met: five empty hearts
        {0, need1 / 2, {need1 / 2 / Need(1), 0, 0, 0, 0}, false},
        {1, need1 / 2, {need1 / 2 / Need(1), 0, 0, 0, 0}, false},  // 0 and 1 look alike
        {3, 0, {1, 1, 0, 0, 0}, false},
        {5, need5 / 2, {1, 1, 1, 1, (need5 / 2) / Need(5)}, false},
        {6, 0, {0, 0, 0, 0, 0}, true},       // tier 2 starts over
        {8, need8, {1, 1, 1, 0, 0}, true},   // points at the need fill the heart, no more
        {4, -20, {1, 1, 1, 0, 0}, false},    // negative points fill nothing
        {4, 10000, {1, 1, 1, 1, 0}, false},  // only the current heart fills
        {12, 0, {1, 1, 1, 1, 0}, true},      // shown as level 10
    };
    for (const auto& c : cases) {
        // The same meter goes through all the cases, so each call must also undo the one before.
        // After level 5 has filled four hearts, level 6 has to empty them and change the colours.
        meter->SetRelationship(c.level, c.point);
        const auto fills = Fills();
        for (size_t i = 0; i < 5; ++i)
            EXPECT_NEAR(fills[i], c.hearts[i], 1e-5f) << "level " << c.level << " points " << c.point << " heart " << i;
        const auto* back = meter->heartBackImages[0].Get();
        const auto* front = meter->heartFrontImages[0].Get();
        EXPECT_EQ(back->color, c.tier2 ? RelationshipMeterView::Tier2Back() : RelationshipMeterView::Tier1Back());
        EXPECT_EQ(front->color, c.tier2 ? RelationshipMeterView::Tier2Front() : RelationshipMeterView::Tier1Front());
        // This holds for level -1 too: unless unmetDisplay says otherwise, an unmet character
        // keeps a visible, empty meter.
        EXPECT_TRUE(meter->gameObject().activeSelf());
    }
}

TEST_F(MeterTest, TheTierColoursAreTheAuthoredOnesAndFrontsFillFromTheLeft) {
    // Each channel is a byte over 255, for example 0x54 = 84 and 84 / 255 is about 0.329. The
    // comparison is exact, so the meter's constants must come to the same floats.
    EXPECT_EQ(RelationshipMeterView::Tier1Back(), (engine::Color{0x54 / 255.0f, 0x24 / 255.0f, 0x24 / 255.0f, 1}));
    EXPECT_EQ(RelationshipMeterView::Tier2Front(), (engine::Color{0x8E / 255.0f, 0x44 / 255.0f, 0xAD / 255.0f, 1}));
    // HeartFill gives only an amount and would not reveal a wrong direction, so the fill method is
    // checked on every front image.
    for (const auto& front : meter->heartFrontImages)
        EXPECT_EQ(front->fillMethod, engine::render::FillMethod::Horizontal);
}

TEST_F(MeterTest, AnUnmetCharacterCanHideTheMeterUntilTheNextMetLevel) {
    meter->unmetDisplay = UnmetRelationshipDisplay::Hide;
    meter->SetRelationship(-1, 0);
    EXPECT_FALSE(meter->gameObject().activeSelf());
    // Level 0 already counts as met. The call must switch the object on again itself, since the
    // previous one switched it off.
    meter->SetRelationship(0, 0);
    EXPECT_TRUE(meter->gameObject().activeSelf());
}

TEST_F(MeterTest, WithoutRulesTheCurrentHeartIsEmptyAndAnErrorIsLogged) {
    // Full hearts need only the level, so level 3 still shows two. The third needs a requirement
    // to divide its 10 points by, and without rules it stays empty.
    meter->rules = nullptr;
    engine::LogCapture capture;
    meter->SetRelationship(3, 10);
    EXPECT_TRUE(capture.Contains("RelationshipMeterView: Rules reference is not set."));
    EXPECT_EQ(Fills(), (std::array<float, 5>{1, 1, 0, 0, 0}));
}

TEST(MeterBindingTest, TooFewHeartsAreReportedAndSkipped) {
    TestEngine eng;
    engine::LogCapture capture;
    engine::GameObject& root = eng->CreateObject("Meter");
    // The children are made before the component is added, because the messages are expected
    // straight after AddComponent. There are three of the five hearts, with a single image each,
    // so backs are missing from index 3 on and no front is found at all.
    for (int i = 0; i < 3; ++i) eng->CreateObject("Heart", &root).AddComponent<engine::ui::Image>();
    auto& meter = root.AddComponent<RelationshipMeterView>();
    EXPECT_TRUE(capture.Contains("RelationshipMeterView: Expected at least 5 children under meter root."));
    EXPECT_TRUE(capture.Contains("RelationshipMeterView: HeartBackImages[4] is not bound."));
    EXPECT_TRUE(capture.Contains("RelationshipMeterView: HeartFrontImages[0] is not bound."));
    meter.SetRelationship(2, 3);  // nothing bound, nothing breaks
    // Index 7 lies beyond the five hearts and must be ignored, not used to reach into the arrays.
    meter.SetHeartFill(7, 1);
    // -1 marks a heart with no front image, which keeps it apart from an empty heart at 0.
    EXPECT_EQ(meter.HeartFill(0), -1);
}

TEST(CardNameTest, PascalCaseNamesAreSpacedAtEachNewWord) {
    // A space goes before a capital that follows a small letter, and before the last capital of a
    // run when a small letter comes next. In "HTMLParser" the P is followed by "a", so the break
    // falls before P. "ABC" has no small letter and stays whole.
    const std::pair<const char*, const char*> cases[] = {
        {"MayaOrtiz", "Maya Ortiz"},
        {"TyBarnes", "Ty Barnes"},
        {"KeiTanaka", "Kei Tanaka"},
        {"HTMLParser", "HTML Parser"},
        {"ABC", "ABC"},
        {"", ""},
        {"maya", "maya"},
        {"Ty", "Ty"},
        {"ReinaAlvarezX", "Reina Alvarez X"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(FriendCardView::HumanizePascalCase(in), out) << in;
}

TEST(CardNameTest, ANicknameWinsUnlessItIsBlank) {
    using Core::Data::Actor;
    EXPECT_EQ(FriendCardView::CardName("Maya", Actor::MayaOrtiz), "Maya");
    // Blank covers spaces as well as an empty string. In both cases the card falls back to the
    // character's own name, spaced into words.
    EXPECT_EQ(FriendCardView::CardName("  ", Actor::KeiTanaka), "Kei Tanaka");
    EXPECT_EQ(FriendCardView::CardName("", Actor::TyBarnes), "Ty Barnes");
}

TEST(CardNameTest, ACardWithoutACharacterShowsADash) {
    TestEngine eng;
    engine::GameObject& canvas = eng->CreateObject("Canvas");
    engine::ui::AddRect(canvas);
    auto& card = Scenes::AddFriendCard(canvas, std::make_shared<Core::Data::SO::Rules>());
    // A null character must still leave a usable card: dash for a name, icon hidden, empty id, and
    // both click and selection working.
    card.Init(nullptr, 2, 0);
    EXPECT_EQ(card.npcName->text, "-");
    EXPECT_FALSE(card.npcIcon->gameObject().activeSelf());
    EXPECT_EQ(card.NpcId(), "");
    int clicks = 0;
    // The comparison adds 1 only when the callback receives this very card, so a count of 1 proves
    // both a single call and the right argument.
    card.Clicked = [&](FriendCardView& c) { clicks += &c == &card; };
    card.OnClick();
    EXPECT_EQ(clicks, 1);
    card.SetSelected(true);
    EXPECT_EQ(card.background->color, *card.selectedBackground);

    // A rival's card does the same without a meter.
    auto& rival = Scenes::AddRivalCard(canvas);
    rival.Init(nullptr);
    EXPECT_EQ(rival.rivalName->text, "-");
    EXPECT_FALSE(rival.rivalIcon->gameObject().activeSelf());
    int rivalClicks = 0;
    rival.Clicked = [&](Gameplay::Components::RivalCardView& c) { rivalClicks += &c == &rival; };
    rival.OnClick();
    EXPECT_EQ(rivalClicks, 1);
    rival.SetSelected(true);
    EXPECT_EQ(rival.background->color, *rival.selectedBackground);
    // Deselecting must restore the other colour, so the change is followed in both directions.
    rival.SetSelected(false);
    EXPECT_EQ(rival.background->color, *rival.deselectedBackground);
}

}  // namespace
