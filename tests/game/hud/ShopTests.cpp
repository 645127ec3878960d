// The currency shop: gem packs through the purchase stand-in (granted once, also across a
// restart), cash for gems, and the daily bonuses with their cooldown.
#include "engine/core/Prefs.h"
#include "game/gameplay/components/Shop.h"
#include "kits/analytics/AnalyticsKit.h"
#include "kits/iap/IapKit.h"
#include "tests/game/hud/HudTestSupport.h"
#include "tests/support/Files.h"

namespace {

using namespace hud_support;
using Core::Data::Attribute;
using Gameplay::Contexts::Shop;
using kits::iap::IapKit;
using testing_support::TestEngine;

// Tests the shop in two ways: the bonus cooldown as plain functions of two tick values, and the
// purchases on a booted HUD through a fixture. The fixture boots a new engine for each test, and
// Restart boots again on the same data directory, so what is read afterwards came from disk.
// Balances are compared before and after a purchase, after its flight has landed and after a
// restart, to show that each grant is paid exactly once.
constexpr int64_t Second = engine::DateTime::TicksPerSecond;

TEST(ShopBonusTest, CooldownTable) {
    const int64_t claimed = engine::DateTime::FromCivil(2026, 12, 26, 10, 0, 0).UtcTicks();
    // The expected text is the time left of one day, rounded up to a whole second and held at
    // 23:59:59. Half a second in, 86399.5 seconds round up to 86400, which would read 24:00:00 and
    // is capped. Half a second before the end, 0.5 rounds up to 00:00:01, so the text never shows
    // zero while the claim is still closed. A clock set back two hours leaves 26 hours and is
    // capped too.
    const struct { const char* what; int64_t last; int64_t now; const char* text; } rows[] = {
        {"never claimed", 0, claimed, "Claim!"},
        {"just claimed", claimed, claimed, "23:59:59"},
        {"half a second in", claimed, claimed + Second / 2, "23:59:59"},
        {"an hour in", claimed, claimed + 3600 * Second, "23:00:00"},
        {"one second before", claimed, claimed + engine::DateTime::TicksPerDay - Second, "00:00:01"},
        {"half a second before", claimed, claimed + engine::DateTime::TicksPerDay - Second / 2, "00:00:01"},
        {"a day later", claimed, claimed + engine::DateTime::TicksPerDay, "Claim!"},
        {"clock set back two hours", claimed, claimed - 7200 * Second, "23:59:59"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(Shop::BonusText(r.last, r.now), r.text) << r.what;
        // The button state and the text must agree: claimable exactly when the text says so.
        EXPECT_EQ(Shop::BonusClaimable(r.last, r.now), std::string(r.text) == "Claim!") << r.what;
    }
    // Bad input gives 0, which the first row above treats as never claimed. "12x" must be refused
    // whole, not read as 12, and the last value is too large for 64 bits.
    for (const char* bad : {"", "abc", "12x", "-5", "99999999999999999999999"})
        EXPECT_EQ(Shop::ParseClaimTicks(bad), 0) << bad;
    EXPECT_EQ(Shop::ParseClaimTicks("638700000000000000"), 638700000000000000);
}

// Owns the engine through a pointer so that a test can destroy and rebuild it midway. dataDir is a
// copy taken at each start, because Restart needs it after the engine is gone.
struct ShopFixture : ::testing::Test {
    std::unique_ptr<TestEngine> eng;
    std::filesystem::path dataDir;
    void Start(bool fresh = true) {
        testing_support::TestEngineOptions o;
        if (!fresh) o.dataDir = dataDir;
        eng = std::make_unique<TestEngine>(o);
        dataDir = eng->DataDir();
        ASSERT_TRUE(BootToHud(*eng));
        // Set again on every start, since the kit belongs to the engine just built. With no delay,
        // purchases are answered within the few frames the tests run.
        IapKit::For(**eng).Settings().answerDelaySeconds = 0;
    }
    void Restart() {
        // The old engine must be gone first. Assigning the new one directly would build it while
        // the old one was still alive on the same data directory.
        eng.reset();
        Start(false);
    }
    void SetUp() override { Start(); }
    Shop& TheShop() { return *eng->Find("Shop")->GetComponent<Shop>(); }
    // True only if the button could be tapped and the shop is active after 0.4 seconds, so a test
    // stops here and not at a later missing button.
    bool Open(const char* button = "ShopGems") {
        if (!eng->TapObject(button)) return false;
        eng->Seconds(0.4f);
        return TheShop().gameObject().activeSelf();
    }
    int Gems() { return Player().GetCurrencyAmount(Attribute::Gems); }
    // Changes the balance in memory; a test that compares save files has to call SaveData itself.
    void SetGems(int value) { Player().AddStat(Attribute::Gems, value - Gems()); }
};

TEST_F(ShopFixture, OpeningFetchesTheSixPricesAndSendsAnEventForEach) {
    ASSERT_TRUE(Open());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(TheShop().iapTexts[static_cast<size_t>(i)]->text.front(), '$') << i;
    const std::string events = testing_support::ReadFile(kits::analytics::AnalyticsKit::EventsFile());
    size_t count = 0;
    // Moves on one character past each match, so every occurrence is counted once; six stands for
    // one event per price.
    for (size_t at = events.find("shop_buy_iap"); at != std::string::npos; at = events.find("shop_buy_iap", at + 1)) ++count;
    EXPECT_EQ(count, 6u);
}

TEST_F(ShopFixture, AGemPackIsGrantedSavedAndFinishedOnceAndItsFlightPaysNothing) {
    const int gems = Gems();
    ASSERT_TRUE(Open());
    const std::string before = ReadSave(*eng);
    ASSERT_TRUE(eng->TapObject("GemPack1"));
    // The gems must be there after three frames, before the flight lands. The later check at the
    // same total shows that the landing adds nothing.
    eng->Frames(3);
    EXPECT_EQ(Gems(), gems + 330);
    EXPECT_NE(ReadSave(*eng), before);
    // An empty list means the purchase was finished with the store. Left unfinished, it would be
    // delivered again at a later start.
    EXPECT_TRUE(IapKit::For(**eng).UnfinishedPurchasesList().empty());
    eng->Seconds(3);  // the flight lands
    EXPECT_EQ(Gems(), gems + 330);
    EXPECT_FALSE(TheShop().gameObject().activeSelf());  // closed after the purchase
    Restart();
    EXPECT_EQ(Gems(), gems + 330);
    ASSERT_TRUE(Open());
    eng->Frames(5);
    EXPECT_EQ(Gems(), gems + 330);  // nothing delivered twice
}

TEST_F(ShopFixture, APurchaseTheGameNeverSavedComesAgainAfterARestartAndIsGrantedOnce) {
    const int gems = Gems();
    // The store answers while nothing grants it (the game closes before its save).
    auto& kit = IapKit::For(**eng);
    // The kit is started by hand and the shop stays closed in this run, so nothing is there to
    // grant the purchase and it remains unfinished.
    kit.Initialize();
    eng->Frames(2);
    kit.Purchase("qx_gems_3");
    eng->Frames(2);
    ASSERT_EQ(kit.UnfinishedPurchasesList().size(), 1u);
    Restart();
    // Booting alone does not grant the waiting purchase; opening the shop does.
    EXPECT_EQ(Gems(), gems);
    ASSERT_TRUE(eng->TapObject("ShopGems"));  // the shop's set-up hears it again
    eng->Seconds(0.4f);
    EXPECT_EQ(Gems(), gems + 720);
    EXPECT_TRUE(IapKit::For(**eng).UnfinishedPurchasesList().empty());
    // A second restart shows that the grant was both saved and finished: the gems are kept and not
    // added again.
    Restart();
    ASSERT_TRUE(Open());
    eng->Frames(3);
    EXPECT_EQ(Gems(), gems + 720);
}

TEST_F(ShopFixture, AnUnknownProductIsLoggedAndLeftUnfinished) {
    auto& kit = IapKit::For(**eng);
    kits::iap::ProductCatalog catalog = kits::iap::ProductCatalog::LoadDefault();
    engine::Json doc = {{"products", engine::Json::array()}};
    // Copies the shipped products so that the normal packs are still on offer, then adds one id
    // the game has no grant for. The catalogue is set before the shop opens, because opening
    // fetches the prices.
    for (const auto& p : catalog.Products())
        doc["products"].push_back({{"id", p.definition.id}, {"price", p.price}, {"currencyCode", p.currencyCode}});
    doc["products"].push_back({{"id", "qx_gems_99"}, {"price", 0.99}, {"currencyCode", "USD"}});
    kit.SetCatalog(kits::iap::ProductCatalog::FromJson(engine::JsonReader(doc, "test catalogue")));
    const int gems = Gems();
    ASSERT_TRUE(Open());
    engine::LogCapture log;
    kit.Purchase("qx_gems_99");
    eng->Frames(3);
    EXPECT_TRUE(log.Contains("qx_gems_99"));
    EXPECT_EQ(Gems(), gems);
    // Still unfinished, so a purchase the game cannot match to a pack is kept and not used up
    // without a reward.
    EXPECT_EQ(kit.UnfinishedPurchasesList().size(), 1u);
}

TEST_F(ShopFixture, CashForGemsNeedsTheGemsAndSavesBothSidesAtOnce) {
    ASSERT_TRUE(Open("ShopCash"));
    EXPECT_TRUE(TheShop().panelCash->activeSelf());
    EXPECT_FALSE(TheShop().panelGems->activeSelf());
    // One gem short of the price of 30. The deal must be refused with no change to the balance or
    // the save file, and the shop stays open.
    SetGems(29);
    const int cash = Player().GetCurrencyAmount(Attribute::Cash);
    Player().SaveData();
    const std::string before = ReadSave(*eng);
    ASSERT_TRUE(eng->TapObject("CashDeal0"));
    EXPECT_EQ(Gems(), 29);
    EXPECT_EQ(ReadSave(*eng), before);
    EXPECT_TRUE(TheShop().gameObject().activeSelf());
    SetGems(30);
    ASSERT_TRUE(eng->TapObject("CashDeal0"));
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Cash), cash + 240);
    // No SaveData call comes before this, so both the spent gems and the 240 cash must have been
    // written by the deal itself.
    Restart();
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Cash), cash + 240);
}

TEST_F(ShopFixture, ADailyBonusPaysAtOnceThenWaitsADay) {
    engine::Prefs::SetString(Shop::KEY_LAST_CLAIM_CASH, "not a time");  // reads as never claimed
    ASSERT_TRUE(Open());
    Shop& shop = TheShop();
    EXPECT_EQ(shop.dailyBonusTextGems->text, "Claim!");
    EXPECT_EQ(shop.dailyBonusTextCash->text, "Claim!");
    const int gems = Gems();
    ASSERT_TRUE(eng->TapObject("BonusGems"));
    EXPECT_EQ(Gems(), gems + 10);
    eng->Frames(1);
    EXPECT_EQ(shop.dailyBonusTextGems->text, "23:59:59");
    EXPECT_FALSE(shop.buttonDailyBonusGems->interactable);
    // The result of the tap is ignored because the button is disabled; what counts is that the
    // balance stays the same.
    eng->TapObject("BonusGems");
    EXPECT_EQ(Gems(), gems + 10);
    eng->Seconds(3);
    EXPECT_EQ(Gems(), gems + 10);  // its flight only shows it
    // 86400 - 86399 leaves one second. The three seconds run above must not count here, or the
    // bonus would already be claimable.
    engine::WallClock::Advance(86400 - 1);
    eng->Frames(1);
    EXPECT_EQ(shop.dailyBonusTextGems->text, "00:00:01");
    Restart();  // the clock starts again at the instant of the claim
    EXPECT_EQ(Gems(), gems + 10);
    engine::WallClock::Advance(86400);
    ASSERT_TRUE(Open());
    EXPECT_EQ(TheShop().dailyBonusTextGems->text, "Claim!");
}

}  // namespace
