// The currency shop: gem packs through the purchase stand-in (granted once, also across a
// restart), cash for gems, and the daily bonuses with their cooldown.
#include "engine/core/Prefs.h"
#include "game/core/services/SaveLoadSystem.h"
#include "game/gameplay/components/Shop.h"
#include "kits/analytics/AnalyticsKit.h"
#include "kits/iap/IapKit.h"
#include "kits/iap/UnfinishedPurchases.h"
#include "tests/game/hud/HudTestSupport.h"
#include "tests/support/DebugLogs.h"
#include "tests/support/Files.h"

namespace {

using namespace hud_support;
using Core::Data::Attribute;
using Gameplay::Contexts::Shop;
using kits::iap::IapKit;
using testing_support::TestEngine;

// Buys, exchanges and claims in the shop over real files, and checks that each thing is paid
// exactly once. A purchase goes from the purchase kit to the shop, which adds the gems and saves
// the player's record; only after a good save is it finished with the kit, and one left unfinished
// is delivered again after a restart. The tests cut that path at different points and then restart
// on the same data folder to see what each side remembers. Bonus claim times are kept in Prefs,
// apart from the player's record, so they survive a failed save. Times are counted in ticks, of
// which this is one second's worth.
constexpr int64_t Second = engine::DateTime::TicksPerSecond;

// The text and the claimable flag are worked out by separate functions, so each row checks both:
// the flag is true exactly when the text is "Claim!".
TEST(ShopBonusTest, CooldownTable) {
    const int64_t claimed = engine::DateTime::FromCivil(2026, 12, 26, 10, 0, 0).UtcTicks();
    // The texts fit a wait rounded up to whole seconds and held below a full day. Half a second
    // before the end still reads 00:00:01, so the label never shows zero while the claim is
    // refused. The full 24 hours left just after a claim, or 26 after the clock went back two,
    // read 23:59:59.
    const struct {
        const char* what;
        int64_t last;
        int64_t now;
        const char* text;
    } rows[] = {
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
        EXPECT_EQ(Shop::BonusClaimable(r.last, r.now), std::string(r.text) == "Claim!") << r.what;
    }
    // Whatever isn't a plain positive number reads as 0, which the table above treats as never
    // claimed. That includes digits with letters after them and a number too large for 64 bits.
    for (const char* bad : {"", "abc", "12x", "-5", "99999999999999999999999"})
        EXPECT_EQ(Shop::ParseClaimTicks(bad), 0) << bad;
    EXPECT_EQ(Shop::ParseClaimTicks("638700000000000000"), 638700000000000000);
}

// Holds one running game at a time, with its data folder kept outside the engine so that a restart
// can go back to it. The helpers look the shop and the player up afresh on each call, because a
// reference taken before a restart points into the engine that is gone.
struct ShopFixture : ::testing::Test {
    std::unique_ptr<TestEngine> eng;
    std::filesystem::path dataDir;
    // With fresh true the engine picks its own folder; with false it gets the last one back. The
    // kit's answer delay belongs to the engine, so it is set to 0 on every start, which lets a
    // purchase come through within a few frames.
    void Start(bool fresh = true) {
        testing_support::TestEngineOptions o;
        if (!fresh) o.dataDir = dataDir;
        eng = std::make_unique<TestEngine>(o);
        dataDir = eng->DataDir();
        ASSERT_TRUE(BootToHud(*eng));
        IapKit::For(**eng).Settings().answerDelaySeconds = 0;
    }
    void Restart() {
        // The old engine has to be gone first. Assigning a new one directly would build it while
        // the old one still ran on the same folder.
        eng.reset();
        Start(false);
    }
    void SetUp() override { Start(); }
    Shop& TheShop() { return *eng->Find("Shop")->GetComponent<Shop>(); }
    // True only if the tap landed and the shop still shows after its fade. Tests where the opening
    // itself may deliver a purchase tap the button directly instead, as the shop can close again
    // by then.
    bool Open(const char* button = "ShopGems") {
        if (!eng->TapObject(button)) return false;
        eng->Seconds(0.4f);
        return TheShop().gameObject().activeSelf();
    }
    int Gems() { return Player().GetCurrencyAmount(Attribute::Gems); }
    // Every save fails (as on a full disk) while the blocker stands.
    std::filesystem::path SaveBlocker() const { return dataDir / "Saves" / "player.json.tmp"; }
    // A folder stands where the save wants to write its temporary file. It isn't empty, so a plain
    // file removal can't clear it out of the way either.
    void BlockSaves() { std::filesystem::create_directories(SaveBlocker() / "blocker"); }
    void UnblockSaves() { std::filesystem::remove_all(SaveBlocker()); }
    // The record as it is on disk, which differs from the one in Player() after a failed save.
    Core::Data::Serializables::PlayerData Saved() {
        return Core::System::GameInstance::Instance()
            ->Get<Core::Services::SaveLoadSystem>()
            ->Load<Core::Data::Serializables::PlayerData>(PlayerDataManager::DefaultId);
    }
    void SetGems(int value) { Player().AddStat(Attribute::Gems, value - Gems()); }
};

TEST_F(ShopFixture, OpeningFetchesTheSixPricesAndSendsAnEventForEach) {
    ASSERT_TRUE(Open());
    for (int i = 0; i < 6; ++i) EXPECT_EQ(TheShop().iapTexts[static_cast<size_t>(i)]->text.front(), '$') << i;
    const std::string events = testing_support::ReadFile(kits::analytics::AnalyticsKit::EventsFile());
    size_t count = 0;
    // Counts the event's name in the file; the search moves on one character after each hit, so
    // none is found twice. One event for each of the six prices makes 6.
    for (size_t at = events.find("shop_buy_iap"); at != std::string::npos; at = events.find("shop_buy_iap", at + 1))
        ++count;
    EXPECT_EQ(count, 6u);
}

// The gems are added when the purchase comes in, and the flight that follows is only for show, so
// the amount is the same before it, after it and after a restart.
TEST_F(ShopFixture, AGemPackIsGrantedSavedAndFinishedOnceAndItsFlightPaysNothing) {
    const int gems = Gems();
    ASSERT_TRUE(Open());
    const std::string before = ReadSave(*eng);
    ASSERT_TRUE(eng->TapObject("GemPack1"));
    eng->Frames(3);
    EXPECT_EQ(Gems(), gems + 330);
    EXPECT_NE(ReadSave(*eng), before);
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
    // Done by hand because the shop hasn't been opened in this run, so nothing of the game is
    // listening yet. That is what leaves the purchase unfinished.
    kit.Initialize();
    eng->Frames(2);
    kit.Purchase("qx_gems_3");
    eng->Frames(2);
    ASSERT_EQ(kit.UnfinishedPurchasesList().size(), 1u);
    Restart();
    // Booting alone grants nothing. The purchase waits in the kit until the shop is opened and
    // hears it.
    EXPECT_EQ(Gems(), gems);
    ASSERT_TRUE(eng->TapObject("ShopGems"));  // the shop's set-up hears it again
    eng->Seconds(0.4f);
    EXPECT_EQ(Gems(), gems + 720);
    EXPECT_TRUE(IapKit::For(**eng).UnfinishedPurchasesList().empty());
    Restart();
    ASSERT_TRUE(Open());
    eng->Frames(3);
    EXPECT_EQ(Gems(), gems + 720);
}

TEST_F(ShopFixture, APackSavedButNeverFinishedIsOnlyFinishedAfterARestart) {
    // The game dies between the record's save and the store hearing it is finished: here the
    // store's write of the finish fails, which leaves the files as that kill does.
    const int gems = Gems();
    auto& kit = IapKit::For(**eng);
    // The same trick as with the saves, on the kit's own file: a folder under the temporary name
    // makes its next write fail.
    const auto finishBlocker = kits::iap::UnfinishedPurchases::File().string() + ".tmp";
    bool blocked = false;
    // Runs between the store's answer and the shop's work, so the purchase is already on the kit's
    // list on disk, while the removal that should follow the save can't be written.
    kit.OnPurchaseCompleted.Add([&](const kits::iap::Product&) {  // heard before the shop's handler
        blocked = std::filesystem::create_directories(finishBlocker + "/blocker");
    });
    ASSERT_TRUE(Open());
    ASSERT_TRUE(eng->TapObject("GemPack4"));
    eng->Frames(3);
    ASSERT_TRUE(blocked);
    EXPECT_EQ(Gems(), gems + 4200);
    // The record carries the transaction's id along with the gems. With both in one save, the shop
    // can tell a pack already paid from one that never was.
    const auto saved = Saved();
    ASSERT_EQ(saved.GrantedPurchases.size(), 1u);
    std::filesystem::remove_all(finishBlocker);
    // A list of its own, loaded from the file, since the kit's list in memory doesn't tell what a
    // killed game would leave behind.
    kits::iap::UnfinishedPurchases onDisk;
    onDisk.Load();
    ASSERT_EQ(onDisk.All().size(), 1u);
    EXPECT_EQ(onDisk.All()[0].transactionID, saved.GrantedPurchases[0]);

    Restart();
    // The id is found in the saved record, so this delivery pays nothing and only finishes the
    // purchase. Were it paid again, the amount would be gems + 8400.
    ASSERT_TRUE(Open());  // the store delivers it again
    eng->Frames(5);
    EXPECT_EQ(Gems(), gems + 4200);
    EXPECT_TRUE(IapKit::For(**eng).UnfinishedPurchasesList().empty());
    Restart();
    ASSERT_TRUE(Open());
    eng->Frames(5);
    EXPECT_EQ(Gems(), gems + 4200);
}

TEST_F(ShopFixture, APackWhoseSaveFailsIsGrantedOnceAndTheShopStillCloses) {
    // Whether a later save holds the pack or none does, the restart ends with one pack.
    for (const bool laterSaveSucceeds : {true, false}) {
        SCOPED_TRACE(laterSaveSucceeds ? "a later save succeeds" : "no later save");
        // Each case needs a game of its own, and the old engine, from SetUp or from the case
        // before, has to go before Start builds the next.
        eng.reset();
        Start();
        const int gems = Gems();
        BlockSaves();
        ASSERT_TRUE(Open());
        ASSERT_TRUE(eng->TapObject("GemPack1"));
        eng->Frames(3);
        EXPECT_EQ(Gems(), gems + 330);
        eng->Seconds(1);
        EXPECT_FALSE(TheShop().gameObject().activeSelf());
        // Finishing it now would lose the pack, because no file holds the gems yet. The kit's list
        // is the only thing on disk that still knows of it.
        EXPECT_EQ(IapKit::For(**eng).UnfinishedPurchasesList().size(), 1u);  // not finished unsaved
        UnblockSaves();
        // With this save the record holds both gems and id, and the next delivery is only
        // finished. Without it the record knows neither, and the next delivery pays. Both ways end
        // at gems + 330.
        if (laterSaveSucceeds) Player().SaveData();
        Restart();
        ASSERT_TRUE(eng->TapObject("ShopGems"));  // delivered again: paid here only if no save held it
        eng->Seconds(0.4f);
        EXPECT_EQ(Gems(), gems + 330);
        EXPECT_TRUE(IapKit::For(**eng).UnfinishedPurchasesList().empty());
        Restart();
        EXPECT_EQ(Gems(), gems + 330);
    }
}

// Both shops get the same purchase from one kit. The first to hear it pays; the second finds it
// paid, but must not take that as saved and finish it, or the pack would be lost at the restart.
TEST_F(ShopFixture, TwoShopsHearingAnUnsavedPackPayItOnceAndLeaveItUnfinished) {
    const int gems = Gems();
    ASSERT_TRUE(Open());  // the district's shop listens from now on
    TheShop().ExitShop();
    eng->Seconds(0.5f);
    RegisterHudPlace(*eng, "HarlemApartment");
    Core::System::SceneContext* district = nullptr;
    // Inactive objects are searched too, and the scene's name picks the district's context out of
    // all those loaded.
    for (auto* ctx : (**eng).FindObjectsOfType<Core::System::SceneContext>(true))
        if (ctx->gameObject().scene().name() == HudHost) district = ctx;
    ASSERT_NE(district, nullptr);
    // Opened on top and not through GoTo, which replaces the scene: the district and its listening
    // shop have to stay loaded.
    ASSERT_TRUE(district->OpenOnTop("HarlemApartment", 0.2f));
    ASSERT_TRUE(
        eng->Until([&] { return LoadedNamed(*eng, "HarlemApartment") == 1 && Hud(*eng) && Hud(*eng)->IsReady(); }));
    eng->Seconds(0.5f);
    ASSERT_EQ((**eng).FindObjectsOfType<Shop>(true).size(), 2u);
    BlockSaves();
    // Both scenes hold HUD objects with the same names, so a search by name alone could find the
    // covered one. This looks only in the apartment's scene and taps the middle of what it finds.
    const auto tapInPlace = [&](const char* name) {  // the place's own HUD, over the district's
        for (const auto& scene : (**eng).Scenes().Loaded()) {
            engine::Vec2 at;
            engine::GameObject* o = scene->name() == "HarlemApartment" ? scene->Find(name) : nullptr;
            if (o && engine::ui::UILayout::ScreenCenter(*o, at)) return eng->TapScreen(at), true;
        }
        return false;
    };
    ASSERT_TRUE(tapInPlace("ShopGems"));
    eng->Seconds(0.4f);
    ASSERT_TRUE(tapInPlace("GemPack1"));
    eng->Frames(3);
    // If each shop paid, this would be gems + 660.
    EXPECT_EQ(Gems(), gems + 330);
    EXPECT_EQ(IapKit::For(**eng).UnfinishedPurchasesList().size(), 1u);
    UnblockSaves();
    Restart();  // no save held it: it comes again and is paid then
    ASSERT_TRUE(eng->TapObject("ShopGems"));
    eng->Seconds(0.4f);
    EXPECT_EQ(Gems(), gems + 330);
    EXPECT_TRUE(IapKit::For(**eng).UnfinishedPurchasesList().empty());
}

TEST_F(ShopFixture, DailyBonusesAndExchangesArePaidOnceWhileSavesFail) {
    ASSERT_TRUE(Open());
    SetGems(100);
    // Puts 100 gems on disk before saves are blocked; that is the amount the restart has to come
    // back to.
    Player().SaveData();
    const int cash = Player().GetCurrencyAmount(Attribute::Cash);
    BlockSaves();
    // Three taps on each bonus pay 10 once, 100 + 10 = 110, though the save fails every time. The
    // claim must count even so, or each tap would pay again.
    for (int tap = 0; tap < 3; ++tap) {
        eng->TapObject("BonusGems");
        eng->TapObject("BonusCash");
        eng->Frames(1);
    }
    EXPECT_EQ(Gems(), 110);
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Cash), cash + 10);
    EXPECT_EQ(TheShop().dailyBonusTextGems->text, "23:59:59");
    ASSERT_TRUE(eng->TapObject("ShopTabCash"));
    ASSERT_TRUE(eng->TapObject("CashDeal0"));
    eng->Seconds(1);
    // 110 - 30 = 80 gems, and the cash gains 10 from the bonus and 240 from the deal, 250 in all.
    EXPECT_EQ(Gems(), 80);
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Cash), cash + 250);
    EXPECT_FALSE(TheShop().gameObject().activeSelf());  // the exchange closes the shop all the same
    UnblockSaves();
    Restart();  // not saved: nothing of it kept, and the bonuses wait out their day
    EXPECT_EQ(Gems(), 100);
    ASSERT_TRUE(Open());
    EXPECT_EQ(TheShop().dailyBonusTextGems->text.substr(0, 3), "23:");
    // The gems of the claim are gone but its time was kept, so the bonus can't be taken a second
    // time by restarting after a failed save.
    eng->TapObject("BonusGems");
    EXPECT_EQ(Gems(), 100);
}

TEST_F(ShopFixture, AnUnknownProductIsLoggedOnceAndLeftUnfinished) {
    auto& kit = IapKit::For(**eng);
    kits::iap::ProductCatalog catalog = kits::iap::ProductCatalog::LoadDefault();
    // Builds a catalogue of all the usual products plus one the store can sell and the game has no
    // pack for.
    engine::Json doc = {{"products", engine::Json::array()}};
    for (const auto& p : catalog.Products())
        doc["products"].push_back({{"id", p.definition.id}, {"price", p.price}, {"currencyCode", p.currencyCode}});
    doc["products"].push_back({{"id", "qx_gems_99"}, {"price", 0.99}, {"currencyCode", "USD"}});
    kit.SetCatalog(kits::iap::ProductCatalog::FromJson(engine::JsonReader(doc, "test catalogue")));
    const int gems = Gems();
    ASSERT_TRUE(Open());
    // Set before the capture starts and again after the restart, since the setting goes with the
    // engine.
    testing_support::ShowDebugLogs(**eng);
    engine::LogCapture log;
    kit.Purchase("qx_gems_99");
    eng->Frames(3);
    EXPECT_TRUE(log.Contains("qx_gems_99"));
    EXPECT_EQ(Gems(), gems);
    EXPECT_EQ(kit.UnfinishedPurchasesList().size(), 1u);
    // Opening the shop again and again must not report the same purchase anew.
    for (int i = 0; i < 3; ++i) {
        TheShop().ExitShop();
        eng->Seconds(0.5f);
        ASSERT_TRUE(Open());
        eng->Frames(3);
    }
    Restart();  // delivered again at the start
    testing_support::ShowDebugLogs(**eng);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(Open());
        eng->Frames(3);
        TheShop().ExitShop();
        eng->Seconds(0.5f);
    }
    // The capture lives through the restart, and one line is expected in it for all the deliveries
    // and openings of both runs.
    EXPECT_EQ(log.Count("unknown product id 'qx_gems_99'"), 1u);
    EXPECT_EQ(IapKit::For(**eng).UnfinishedPurchasesList().size(), 1u);
}

// The first deal takes 30 gems and gives 240 cash. It is tried with one gem too few and then with
// exactly enough.
TEST_F(ShopFixture, CashForGemsNeedsTheGemsAndSavesBothSidesAtOnce) {
    ASSERT_TRUE(Open("ShopCash"));
    EXPECT_TRUE(TheShop().panelCash->activeSelf());
    EXPECT_FALSE(TheShop().panelGems->activeSelf());
    SetGems(29);
    const int cash = Player().GetCurrencyAmount(Attribute::Cash);
    Player().SaveData();
    const std::string before = ReadSave(*eng);
    ASSERT_TRUE(eng->TapObject("CashDeal0"));
    EXPECT_EQ(Gems(), 29);
    // A refused deal writes nothing: the 29 gems were saved just before, so the file has to be the
    // same to the byte.
    EXPECT_EQ(ReadSave(*eng), before);
    EXPECT_TRUE(TheShop().gameObject().activeSelf());
    SetGems(30);
    ASSERT_TRUE(eng->TapObject("CashDeal0"));
    EXPECT_EQ(Gems(), 0);
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Cash), cash + 240);
    // No test code saves after the deal, so both the spent gems and the gained cash come from the
    // shop's own save.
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
    // The countdown is refreshed by the shop as frames run, so one is needed between the claim and
    // this check.
    EXPECT_EQ(shop.dailyBonusTextGems->text, "23:59:59");
    EXPECT_FALSE(shop.buttonDailyBonusGems->interactable);
    eng->TapObject("BonusGems");
    EXPECT_EQ(Gems(), gems + 10);
    eng->Seconds(3);
    EXPECT_EQ(Gems(), gems + 10);  // its flight only shows it
    // 86400 - 86399 leaves one second, shown as 00:00:01. The three engine seconds run above don't
    // count, as the wall clock is moved only by this call.
    engine::WallClock::Advance(86400 - 1);
    eng->Frames(1);
    EXPECT_EQ(shop.dailyBonusTextGems->text, "00:00:01");
    Restart();  // the clock starts again at the instant of the claim
    EXPECT_EQ(Gems(), gems + 10);
    // A full day this time, because the restart has undone the earlier advance.
    engine::WallClock::Advance(86400);
    ASSERT_TRUE(Open());
    EXPECT_EQ(TheShop().dailyBonusTextGems->text, "Claim!");
}

}  // namespace
