// Flights of currency icons on the HUD: how many icons, when each pays, the
// queue, and flights cut short by their scene going away.
#include "tests/game/hud/HudTestSupport.h"

namespace {

using namespace hud_support;
using Core::Data::Attribute;
using Gameplay::Components::CurrencyAnimation;
using testing_support::TestEngine;

TEST(CurrencyAnimationTest, IconCountSharesTheAmountEvenly) {
    const struct {
        int32_t amount;
        int icons;
        int expected;
    } cases[] = {
        {1000, 10, 10}, {360, 10, 10}, {99, 10, 9}, {97, 10, 1}, {0, 10, 10},
        {-360, 10, 10}, {7, 1, 1},     {7, 0, 0},   {6, 4, 3},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CurrencyAnimation::IconCountFor(c.amount, c.icons), c.expected) << c.amount << " over " << c.icons;
}

// Boots to the HUD and keeps plain pointers into it, valid only while those objects exist; a test
// that destroys the animation must not use anim afterwards. The callbacks capture locals of the
// test body by reference, and destroying the animation still fires them, so each flight has to be
// over before the body returns.
struct Flights : ::testing::Test {
    TestEngine eng;
    CurrencyAnimation* anim = nullptr;
    PlayerInfo* info = nullptr;
    void SetUp() override {
        ASSERT_TRUE(BootToHud(eng));
        info = Hud(eng);
        anim = info->currencyAnimation.Get();
        ASSERT_NE(anim, nullptr);
    }
    engine::ui::RectTransform* From() { return info->GetLabelCurrencyTransform(Attribute::Followers); }
    engine::ui::RectTransform* To() { return info->GetLabelCurrencyTransform(Attribute::Cash); }
    // Reads the player's record, not the label, so it shows what has really been paid.
    int Cash() { return Player().GetCurrencyAmount(Attribute::Cash); }
};

TEST_F(Flights, EachLandingIconPaysItsShareOnTimeAndTheCallbackFollows) {
    const int before = Cash();
    int callbacks = 0;
    float doneAt = -1;
    const float start = eng->Clock().time;
    // Both times come from the engine's clock, so the measured delay does not depend on how fast
    // the machine runs.
    anim->PlayAnimationCurrency(From(), To(), 99, Attribute::Cash, [&] {
        ++callbacks;
        doneAt = eng->Clock().time - start;
    });
    // Nine icons of 11: the first lands after 0.5 s, one more every 0.1 s.
    eng.Seconds(0.45f);
    EXPECT_EQ(Cash(), before);
    eng.Seconds(0.1f);
    EXPECT_EQ(Cash(), before + 11);
    EXPECT_EQ(Label(info->labelMoney), Core::Utilities::NumberUtils::FormatNumber(before + 11, 4));
    // By now 0.75 s have passed and the icons due at 0.5, 0.6 and 0.7 s are in: 3 x 11 = 33.
    eng.Seconds(0.2f);
    EXPECT_EQ(Cash(), before + 33);
    // The last lands at 8 x 0.1 + 0.5 = 1.3 s; the callback runs 0.1 s later.
    eng.Until([&] { return Cash() == before + 99; });
    EXPECT_NEAR(eng->Clock().time - start, 1.3f, 0.05f);
    EXPECT_EQ(callbacks, 0);
    eng.Seconds(0.2f);
    EXPECT_EQ(callbacks, 1);
    EXPECT_NEAR(doneAt, 1.4f, 0.05f);
    EXPECT_FALSE(anim->IsAnimating());
    for (const auto& icon : anim->currencyIcons) EXPECT_FALSE(icon->gameObject().activeSelf());
}

TEST_F(Flights, TwoFlightsAskedInOneFrameBothPayOneAfterTheOther) {
    const int cash = Cash();
    const int gems = Player().GetCurrencyAmount(Attribute::Gems);
    std::vector<std::string> order;
    anim->PlayAnimationCurrency(From(), To(), 100, Attribute::Cash, [&] { order.push_back("cash"); });
    anim->PlayAnimationCurrency(From(), To(), 30, Attribute::Gems, [&] { order.push_back("gems"); });
    // The first flight starts at once and is not counted; only the second waits.
    EXPECT_EQ(anim->QueuedCount(), 1u);
    eng.Seconds(1.5f);  // the first: 10 icons, done at 1.5 s
    EXPECT_EQ(Cash(), cash + 100);
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Gems), gems);
    // 30 gems fly as 10 icons of 3 and need another 1.5 s, counted from the end of the first
    // flight.
    eng.Seconds(1.6f);
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Gems), gems + 30);
    EXPECT_EQ(order, (std::vector<std::string>{"cash", "gems"}));
}

TEST_F(Flights, AFlightWithoutIconsPaysAtOnceAndThenReports) {
    // Without icons there is no landing to pay on, so the whole amount is paid within the call.
    // The callback reads the purse itself: 97 shows that payment came first, 0 would mean it came
    // later, and -1 that there was no report.
    anim->currencyIcons.clear();
    anim->currencyImages.clear();
    const int before = Cash();
    int paidWhenReported = -1;
    anim->PlayAnimationCurrency(From(), To(), 97, Attribute::Cash, [&] { paidWhenReported = Cash() - before; });
    EXPECT_EQ(paidWhenReported, 97);
}

TEST_F(Flights, AFlightCutShortPaysEverythingOnceAndTheQueueGoesOnWhenBack) {
    const int before = Cash();
    int first = 0, second = 0;
    anim->PlayAnimationCurrency(From(), To(), 100, Attribute::Cash, [&] { ++first; });
    anim->PlayAnimationCurrency(From(), To(), 50, Attribute::Cash, [&] { ++second; });
    eng.Seconds(0.65f);  // two icons have landed
    EXPECT_EQ(Cash(), before + 20);
    // The scene is suspended under another one: its HUD goes inactive.
    anim->gameObject().Parent()->SetActive(false);
    // The 80 still in the air are paid inside SetActive, before another frame runs, and the first
    // callback comes with them.
    EXPECT_EQ(Cash(), before + 100);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    eng.Seconds(2);
    EXPECT_EQ(Cash(), before + 100);  // the waiting flight waits, nothing is paid twice
    anim->gameObject().Parent()->SetActive(true);
    // The waiting 50 start afresh as 10 icons of 5, done after 1.5 s.
    eng.Seconds(1.6f);
    EXPECT_EQ(Cash(), before + 150);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);

    // Destroyed with a flight running and one waiting: both pay and report.
    anim->PlayAnimationCurrency(From(), To(), 10, Attribute::Cash, [&] { ++first; });
    anim->PlayAnimationCurrency(From(), To(), 5, Attribute::Cash, [&] { ++second; });
    // Two frames are too short for an icon to land, so the full 10 and 5 are still owed when the
    // object is destroyed: 150 + 15 = 165.
    eng.Frames(2);
    eng->Destroy(anim->gameObject());
    EXPECT_EQ(Cash(), before + 165);
    EXPECT_EQ(first, 2);
    EXPECT_EQ(second, 2);
}

TEST_F(Flights, DisplayOnlyFlightsPayNothing) {
    const int before = Cash();
    int done = 0;
    anim->ShowAnimationCurrency(From(), To(), 60, Attribute::Cash, [&] { ++done; });
    anim->PlayAnimationCurrencyGimmick(
        From(), To(), 4, anim->currencySprites[5], [&] { ++done; }, 0.5f);
    eng.Seconds(3.5f);
    EXPECT_EQ(done, 2);
    EXPECT_EQ(Cash(), before);
}

// Currency saved at once (a pickup, a task's coin, the shop) reaches the label one step per
// landing icon, and the label ends at the saved amount even when the flight is cut short.
TEST_F(Flights, ASavedAmountReachesTheLabelAsItsIconsLand) {
    using Core::Utilities::NumberUtils;
    for (const bool cutShort : {false, true}) {
        SCOPED_TRACE(cutShort ? "cut short" : "whole flight");
        const int before = Cash();
        Player().AddStat(Attribute::Cash, 100);
        anim->ShowAnimationCurrency(From(), To(), 100, Attribute::Cash, nullptr);
        eng.Frames(1);
        EXPECT_EQ(Label(info->labelMoney), NumberUtils::FormatAmount(before, 4));
        std::vector<std::string> shown{Label(info->labelMoney)};
        const auto watch = [&](float seconds) {
            for (float t = 0; t < seconds; t += 1.0f / 60) {
                eng.Frames(1);
                if (Label(info->labelMoney) != shown.back()) shown.push_back(Label(info->labelMoney));
            }
        };
        if (!cutShort) {
            watch(2);
            std::vector<std::string> steps;
            for (int k = 0; k <= 10; ++k) steps.push_back(NumberUtils::FormatAmount(before + 10 * k, 4));
            EXPECT_EQ(shown, steps);  // ten icons of 10
        } else {
            watch(0.65f);  // two icons have landed
            EXPECT_EQ(shown.back(), NumberUtils::FormatAmount(before + 20, 4));
            anim->gameObject().Parent()->SetActive(false);  // the scene goes under another one
            EXPECT_EQ(Label(info->labelMoney), NumberUtils::FormatAmount(before + 100, 4));
            anim->gameObject().Parent()->SetActive(true);
            eng.Seconds(1);
        }
        EXPECT_EQ(Label(info->labelMoney), NumberUtils::FormatAmount(before + 100, 4));
        EXPECT_EQ(Cash(), before + 100);  // saved once, never paid again by the flight
    }
}

}  // namespace
