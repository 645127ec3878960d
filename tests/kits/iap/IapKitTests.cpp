// The in-app purchase stand-in: the product catalogue, its settings, answers on later frames,
// one answer per purchase, the confirm overlay and the record in the data folder.
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/ui/Selectable.h"
#include "kits/iap/IapKit.h"
#include "kits/iap/IapLog.h"
#include "kits/iap/IapSettings.h"
#include "kits/iap/ProductCatalog.h"
#include "kits/iap/PurchaseConfirmOverlay.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using namespace kits::iap;
using testing_support::TestEngine;
namespace fs = std::filesystem;

// Creates the missing parent folders first, because an ofstream does not make them and would just
// fail to open. The temporary stream closes at the end of its statement, so the text is on disk
// when this returns.
void WriteFile(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// The resource root is shared by the whole process, so a test that moves it must put it back. The
// old root is read when the guard is constructed, which therefore has to come before SetRoot, and
// the destructor restores it even when an ASSERT leaves the test early.
struct RootGuard {
    fs::path previous = engine::Resources::Root();
    ~RootGuard() { engine::Resources::SetRoot(previous); }
};

// ---- catalogue ---------------------------------------------------------------------------

TEST(IapCatalog, TheAuthoredCatalogListsTheSixGemPacksWithPrices) {
    // Reads the authored catalogue, not one made up for the test, so a change to its ids, their
    // order or the gem amounts has to be repeated in the list below.
    const ProductCatalog catalog = ProductCatalog::LoadDefault();
    const std::vector<std::pair<std::string, int>> packs{{"qx_gems_1", 60},   {"qx_gems_2", 330},  {"qx_gems_3", 720},
                                                         {"qx_gems_4", 1500}, {"qx_gems_5", 4200}, {"qx_gems_6", 9000}};
    // Has to be an ASSERT, since the loop indexes both lists with the same counter.
    ASSERT_EQ(catalog.Products().size(), packs.size());
    // Starting at 0 makes the first pack need a price above zero. After that each price must be
    // strictly higher than the one before it.
    double previousPrice = 0;
    for (size_t i = 0; i < packs.size(); ++i) {
        const CatalogProduct& p = catalog.Products()[i];
        SCOPED_TRACE(p.definition.id);
        EXPECT_EQ(p.definition.id, packs[i].first);
        EXPECT_EQ(p.definition.type, ProductType::Consumable);
        EXPECT_EQ(p.payoutCurrency, "Gems");
        EXPECT_EQ(p.payoutQuantity, packs[i].second);
        EXPECT_EQ(p.currencyCode, "USD");
        EXPECT_GT(p.price, previousPrice) << "bigger packs cost more";
        previousPrice = p.price;
    }
    EXPECT_EQ(catalog.Products()[0].PriceText(), "$0.99");
    EXPECT_EQ(catalog.Find("qx_gems_7"), nullptr);
}

TEST(IapCatalog, PriceTextsFollowTheCurrency) {
    // One amount, 4.5, goes through every currency. Dollar, euro and pound put the symbol in front
    // and show two decimals, yen shows none and turns 4.5 into 4, and a code without a symbol
    // here, CHF, follows the amount.
    CatalogProduct p;
    p.price = 4.5;
    for (const auto& [code, text] : std::vector<std::pair<std::string, std::string>>{
             {"USD", "$4.50"}, {"EUR", "\u20ac4.50"}, {"GBP", "\u00a34.50"}, {"JPY", "\u00a54"}, {"CHF", "4.50 CHF"}}) {
        p.currencyCode = code;
        EXPECT_EQ(p.PriceText(), text);
    }
}

TEST(IapCatalog, MalformedCataloguesNameTheFileAndTheField) {
    // The inside of a valid product without its braces, so a case can add one bad field and the
    // error can come from nothing else. The last case uses it twice, which repeats the id "a" and
    // must be reported at the second product, products[1].id.
    const std::string good = R"("id":"a","price":1,"currencyCode":"USD")";
    struct Case {
        std::string json, field;
    };
    // The expected field is a path with indexes counted from zero. A missing list, a wrong type
    // and an empty list are all reported as "products", an empty id is treated like a missing one,
    // a currency code in small letters is refused, and a payout of 0 is too little.
    const std::vector<Case> cases{
        {"{}", "products"},
        {R"({"products":{}})", "products"},
        {R"({"products":[]})", "products"},
        {R"({"products":[{"price":1,"currencyCode":"USD"}]})", "products[0].id"},
        {R"({"products":[{"id":"","price":1,"currencyCode":"USD"}]})", "products[0].id"},
        {R"({"products":[{)" + good + R"(,"type":"Consumible"}]})", "products[0].type"},
        {R"({"products":[{"id":"a","price":"0.99","currencyCode":"USD"}]})", "products[0].price"},
        {R"({"products":[{"id":"a","price":-1,"currencyCode":"USD"}]})", "products[0].price"},
        {R"({"products":[{"id":"a","price":1}]})", "products[0].currencyCode"},
        {R"({"products":[{"id":"a","price":1,"currencyCode":"usd"}]})", "products[0].currencyCode"},
        {R"({"products":[{)" + good + R"(,"payout":{"currency":"Gems","quantity":0}}]})",
         "products[0].payout.quantity"},
        {R"({"products":[{)" + good + "},{" + good + "}]}", "products[1].id"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        // Stays outside the try because every text here is well-formed JSON. An error from the
        // parser would then fail the test instead of passing for the expected one.
        const auto json = engine::ParseJson(c.json, "iap/IAPProductCatalog.json");
        try {
            ProductCatalog::FromJson(engine::JsonReader(json, "iap/IAPProductCatalog.json"));
            // Reached only when FromJson returned without throwing. The trace above prints the
            // JSON that got through.
            ADD_FAILURE() << "accepted";
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.File(), "iap/IAPProductCatalog.json");
            EXPECT_EQ(e.Field(), c.field);
        }
    }
}

TEST(IapCatalog, ABrokenCatalogueFailsInitialisationWithTheFileInTheMessage) {
    // Declared before the engine, so it is destroyed after it and the root moves back only once
    // the engine is gone.
    RootGuard guard;
    const fs::path assets = testing_support::FreshDir("assets");
    // Only currencyCode is missing, so the answer's message has to carry both the file and that
    // one field.
    WriteFile(assets / "iap" / "IAPProductCatalog.json", R"({"products":[{"id":"qx_gems_1","price":0.99}]})");
    // The root is switched before the engine and the kit exist, so that the kit's set-up finds the
    // broken catalogue and not the authored one.
    engine::Resources::SetRoot(assets);
    TestEngine eng;
    engine::LogCapture log;
    auto& kit = IapKit::For(*eng);
    std::vector<InitAnswer> answers;
    kit.Initialize([&](const InitAnswer& a) { answers.push_back(a); });
    eng.Seconds(1);
    // The broken file must reach the caller as one failed answer. An exception out of Initialize
    // or out of a frame step would end the test before this point.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_FALSE(answers[0].succeeded);
    EXPECT_NE(answers[0].message.find("iap/IAPProductCatalog.json"), std::string::npos) << answers[0].message;
    EXPECT_NE(answers[0].message.find("currencyCode"), std::string::npos) << answers[0].message;
    EXPECT_FALSE(kit.IsInitialized());
    EXPECT_TRUE(log.Contains("IAPProductCatalog.json"));
}

// ---- settings ----------------------------------------------------------------------------

TEST(IapSettingsFile, ReadsOutcomesAndPerProductOverrides) {
    // The top-level purchase value is the fallback for products without their own. Product 3
    // overrides it with "pending", while product 4 has an empty entry and so still gets Cancelled,
    // as does product 1, which has no entry. No top-level fetch is given, so product 1 fetches
    // with the default, Success.
    const auto json = engine::ParseJson(
        R"({"init":"no_answer","purchase":"cancelled","confirm":"never",
            "products":{"qx_gems_3":{"purchase":"pending","fetch":"failure"},"qx_gems_4":{}}})",
        "iap.json");
    const auto s = IapSettings::FromJson(engine::JsonReader(json, "iap.json"));
    EXPECT_EQ(s.init, InitOutcome::NoAnswer);
    EXPECT_EQ(s.confirm, ConfirmMode::Never);
    EXPECT_EQ(s.PurchaseFor("qx_gems_1"), PurchaseOutcome::Cancelled);
    EXPECT_EQ(s.PurchaseFor("qx_gems_3"), PurchaseOutcome::Pending);
    EXPECT_EQ(s.PurchaseFor("qx_gems_4"), PurchaseOutcome::Cancelled);
    EXPECT_EQ(s.FetchFor("qx_gems_3"), FetchOutcome::Failure);
    EXPECT_EQ(s.FetchFor("qx_gems_1"), FetchOutcome::Success);
}

TEST(IapSettingsFile, BadValuesNameTheFileAndTheField) {
    // Paths inside "products" use the product id as a step: a string where an object belongs is
    // reported at products.qx_gems_1, and a bad value within the object one level deeper, at
    // products.qx_gems_1.purchase.
    const std::vector<std::pair<std::string, std::string>> cases{
        {R"({"purchase":"maybe"})", "purchase"},
        {R"({"init":1})", "init"},
        {R"({"confirm":"sometimes"})", "confirm"},
        {R"({"answerDelaySeconds":-0.5})", "answerDelaySeconds"},
        {R"({"products":[]})", "products"},
        {R"({"products":{"qx_gems_1":"failed"}})", "products.qx_gems_1"},
        {R"({"products":{"qx_gems_1":{"purchase":"later"}}})", "products.qx_gems_1.purchase"},
    };
    for (const auto& [text, field] : cases) {
        SCOPED_TRACE(text);
        const auto json = engine::ParseJson(text, "kits/iap.json");
        try {
            IapSettings::FromJson(engine::JsonReader(json, "kits/iap.json"));
            ADD_FAILURE() << "accepted";
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.File(), "kits/iap.json");
            EXPECT_EQ(e.Field(), field);
        }
    }
}

TEST(IapSettingsFile, TheKitReadsItsFileInTheDataFolderAndSurvivesABrokenOne) {
    {
        TestEngine eng;
        // Written before the first For on this engine, because the settings are expected to be
        // loaded by the time For returns the kit. The enclosing block ends this engine before the
        // next one starts.
        WriteFile(eng.DataDir() / "kits" / "iap.json", R"({"purchase":"failed","answerDelaySeconds":0})");
        EXPECT_EQ(IapKit::For(*eng).Settings().purchase, PurchaseOutcome::Failed);
    }
    TestEngine eng;
    // JSON cut off in the middle. The kit must still come up with default settings, where a
    // purchase succeeds, and name the file in the log.
    WriteFile(eng.DataDir() / "kits" / "iap.json", R"({"purchase":)");
    // Has to exist before For, since the complaint about the file is logged while the kit is being
    // made.
    engine::LogCapture log;
    const auto& kit = IapKit::For(*eng);
    EXPECT_EQ(kit.Settings().purchase, PurchaseOutcome::Success);
    EXPECT_TRUE(log.Contains("iap.json"));
}

// ---- answers -----------------------------------------------------------------------------

// Every callback the kit has, counted, with the frame it came on.
struct Recorder {
    // Grows in step with frames, as both are filled by the same helper, so frames[i] is the frame
    // of calls[i]. The vectors below keep what each kind of call carried.
    std::vector<std::string> calls;
    std::vector<uint64_t> frames;
    std::vector<Product> fetched, completed, pendingProducts;
    std::vector<std::pair<ProductDefinition, std::string>> fetchFailures;
    std::vector<PurchaseFailureDescription> refusals;
    std::vector<FailedOrder> failedOrders;

    // The handlers added here keep this and a reference to the engine, and nothing takes them off
    // again. A Recorder must therefore stay where it is, uncopied, for as long as the kit may
    // still answer.
    Recorder(IapKit& kit, engine::Engine& eng) {
        // A local of the constructor, so the handlers capture it by value with [=]. A reference to
        // it would dangle as soon as the constructor returned.
        auto note = [this, &eng](const char* what) {
            calls.push_back(what);
            frames.push_back(eng.Clock().frameCount);
        };
        kit.OnProductFetched.Add([=, this](const Product& p) { note("fetched"), fetched.push_back(p); });
        kit.OnProductFetchedFailed.Add([=, this](const ProductDefinition& d, const std::string& m) {
            note("fetchFailed"), fetchFailures.emplace_back(d, m);
        });
        kit.OnPurchaseCompleted.Add([=, this](const Product& p) { note("completed"), completed.push_back(p); });
        kit.OnPurchasePending.Add([=, this](const Product& p) { note("pending"), pendingProducts.push_back(p); });
        kit.OnPurchaseFailed.Add([=, this](const Product& p, const PurchaseFailureDescription& d) {
            // A refusal carries the product and a description, and both must name the same id,
            // even when the id is not in the catalogue.
            EXPECT_EQ(p.definition.id, d.productId);
            note("refused"), refusals.push_back(d);
        });
        kit.OnOrderFailed.Add([=, this](const FailedOrder& o) { note("orderFailed"), failedOrders.push_back(o); });
    }
};

// Every TEST_F gets a new fixture and with it a new engine and kit, so settings and purchases do
// not leak from one test to the next.
struct IapKitTest : ::testing::Test {
    TestEngine eng;
    IapKit* kit = nullptr;
    void SetUp() override {
        kit = &IapKit::For(*eng);
        // No overlay, so purchases are answered from the settings without a player. The overlay
        // tests set another mode before they buy.
        kit->Settings().confirm = ConfirmMode::Never;
    }
    // Steps frames until a successful answer has come. A failed answer leaves done false and trips
    // the ASSERT, but that returns only from this helper, and the test that called it carries on.
    void Initialise() {
        bool done = false;
        kit->Initialize([&](const InitAnswer& a) { done = a.succeeded; });
        ASSERT_TRUE(eng.Until([&] { return done; }));
    }
    uint64_t Frame() { return eng->Clock().frameCount; }
};

TEST_F(IapKitTest, InitialisationIsAnsweredOnceOnALaterFrameAsTheSettingsSay) {
    struct Case {
        InitOutcome outcome;
        int answers;
        bool succeeded;
    };
    for (const Case& c : std::vector<Case>{
             {InitOutcome::Success, 1, true}, {InitOutcome::Failure, 1, false}, {InitOutcome::NoAnswer, 0, false}}) {
        SCOPED_TRACE(InitOutcomeName(c.outcome));
        // Each outcome needs a kit that was never set up, because an initialised one answers
        // success whatever the setting says. The fixture's own engine is left alone here.
        TestEngine local;
        auto& k = IapKit::For(*local);
        k.Settings().init = c.outcome;
        std::vector<InitAnswer> answers;
        k.Initialize([&](const InitAnswer& a) { answers.push_back(a); });
        EXPECT_TRUE(answers.empty()) << "answered inside the call";
        local.Seconds(2);
        ASSERT_EQ(static_cast<int>(answers.size()), c.answers);
        // With NoAnswer the list is empty, so answers[0] may be read only when an answer was
        // expected.
        if (c.answers) {
            EXPECT_EQ(answers[0].succeeded, c.succeeded);
            // A message comes exactly with failure: it is empty on success and filled otherwise.
            EXPECT_EQ(answers[0].message.empty(), c.succeeded);
        }
        EXPECT_EQ(k.IsInitialized(), c.succeeded);
        EXPECT_EQ(k.Products().size(), c.succeeded ? 6u : k.Products().size());
    }
}

TEST_F(IapKitTest, AnInitialisedKitAnswersSuccessAgainAndADeadOwnerHearsNothing) {
    Initialise();
    // Changed after the set-up has succeeded. The next Initialize must not go through the failing
    // outcome again.
    kit->Settings().init = InitOutcome::Failure;
    int successes = 0, dropped = 0;
    // Adds 1 for a successful answer and 0 for a failed one, so a final 1 means exactly one
    // success.
    kit->Initialize([&](const InitAnswer& a) { successes += a.succeeded; });
    auto owner = std::make_shared<engine::LifeBlock>();
    kit->Initialize([&](const InitAnswer&) { ++dropped; }, owner);
    // The owner dies after the request and before the frame that would answer it. The handler must
    // then be skipped, while the request without an owner still gets its answer.
    owner->alive = false;
    eng.Seconds(1);
    EXPECT_EQ(successes, 1);
    EXPECT_EQ(dropped, 0);
}

TEST_F(IapKitTest, FetchingGivesEveryProductItsPriceOrAFailure) {
    Initialise();
    // Indexing creates the product's entry, and only its fetch outcome is changed. Of the six
    // products one now fails and one stays silent, which leaves 6 - 1 - 1 = 4 fetched.
    kit->Settings().products["qx_gems_4"].fetch = FetchOutcome::Failure;
    kit->Settings().products["qx_gems_5"].fetch = FetchOutcome::NoAnswer;
    Recorder rec(*kit, *eng);
    const uint64_t asked = Frame();
    kit->FetchProducts();
    EXPECT_TRUE(rec.calls.empty());
    eng.Seconds(2);
    ASSERT_EQ(rec.fetched.size(), 4u);
    ASSERT_EQ(rec.fetchFailures.size(), 1u);
    for (uint64_t f : rec.frames) EXPECT_GT(f, asked);
    EXPECT_EQ(rec.fetched[0].definition.id, "qx_gems_1");
    EXPECT_EQ(rec.fetched[0].metadata.localizedPriceString, "$0.99");
    EXPECT_EQ(rec.fetched[0].metadata.isoCurrencyCode, "USD");
    EXPECT_EQ(rec.fetchFailures[0].first.id, "qx_gems_4");
    EXPECT_FALSE(rec.fetchFailures[0].second.empty());
    // Products 4 and 5 drop out of the fetched list, which then holds 1, 2, 3 and 6, so index 3 is
    // qx_gems_6.
    EXPECT_EQ(kit->GetProduct("qx_gems_6")->metadata.localizedPriceString,
              rec.fetched[3].metadata.localizedPriceString);
    // A product whose fetch failed can still be looked up. It just has no price text.
    EXPECT_TRUE(kit->GetProduct("qx_gems_4")->metadata.localizedPriceString.empty());
}

TEST_F(IapKitTest, FetchingBeforeInitialisationFailsEveryProduct) {
    Recorder rec(*kit, *eng);
    // Initialise is left out on purpose. The kit must still know its six products, since each of
    // them gets a failure of its own.
    kit->FetchProducts();
    eng.Seconds(1);
    EXPECT_TRUE(rec.fetched.empty());
    ASSERT_EQ(rec.fetchFailures.size(), 6u);
    EXPECT_EQ(rec.fetchFailures[0].second, "Purchasing is not initialised");
}

TEST_F(IapKitTest, EveryPurchaseOutcomeArrivesOnceOnALaterFrame) {
    struct Case {
        PurchaseOutcome outcome;
        const char* call;  // nullptr: no answer at all
        // Compared only for a failed order. The rows that expect no failed order carry Unknown as
        // a filler.
        PurchaseFailureReason reason;
    };
    for (const Case& c : std::vector<Case>{
             {PurchaseOutcome::Success, "completed", PurchaseFailureReason::Unknown},
             {PurchaseOutcome::Cancelled, "orderFailed", PurchaseFailureReason::UserCancelled},
             {PurchaseOutcome::Failed, "orderFailed", PurchaseFailureReason::PaymentDeclined},
             {PurchaseOutcome::Pending, "pending", PurchaseFailureReason::Unknown},
             {PurchaseOutcome::NoAnswer, nullptr, PurchaseFailureReason::Unknown},
         }) {
        SCOPED_TRACE(PurchaseOutcomeName(c.outcome));
        TestEngine local;
        auto& k = IapKit::For(*local);
        k.Settings().confirm = ConfirmMode::Never;
        bool ready = false;
        k.Initialize([&](const InitAnswer& a) { ready = a.succeeded; });
        ASSERT_TRUE(local.Until([&] { return ready; }));
        // Set for one product only and after the set-up, so the purchase has to look up its
        // outcome through the per-product override.
        k.Settings().products["qx_gems_2"].purchase = c.outcome;
        Recorder rec(k, *local);
        const uint64_t asked = local->Clock().frameCount;
        k.Purchase("qx_gems_2");
        EXPECT_TRUE(rec.calls.empty()) << "answered inside the call";
        // The purchase counts as under way from the call itself, before any frame has passed. That
        // is what lets a second call be refused.
        EXPECT_TRUE(k.PurchaseUnderWay());
        local.Seconds(3);
        if (!c.call) {
            EXPECT_TRUE(rec.calls.empty());
            EXPECT_TRUE(k.PurchaseUnderWay()) << "a store that never answers keeps the purchase open";
            // Without an answer the remaining checks have nothing to read, and rec.frames[0] would
            // be out of range.
            continue;
        }
        // Compares the whole list, so a second answer or one of another kind fails too.
        ASSERT_EQ(rec.calls, std::vector<std::string>{c.call});
        EXPECT_GT(rec.frames[0], asked);
        EXPECT_FALSE(k.PurchaseUnderWay());
        if (!rec.completed.empty()) {
            EXPECT_EQ(rec.completed[0].definition.id, "qx_gems_2");
            EXPECT_FALSE(rec.completed[0].transactionID.empty());
            EXPECT_NE(rec.completed[0].receipt.find(rec.completed[0].transactionID), std::string::npos);
        }
        if (!rec.failedOrders.empty()) {
            EXPECT_EQ(rec.failedOrders[0].product.definition.id, "qx_gems_2");
            EXPECT_EQ(rec.failedOrders[0].reason, c.reason);
            EXPECT_FALSE(rec.failedOrders[0].details.empty());
        }
        // Pending ends the purchase that is under way but leaves the product marked, so IsPending
        // is true while PurchaseUnderWay is already false.
        EXPECT_EQ(k.IsPending("qx_gems_2"), c.outcome == PurchaseOutcome::Pending);
    }
}

TEST_F(IapKitTest, RefusedPurchasesFailCleanlyWithTheirReason) {
    Recorder rec(*kit, *eng);
    // Asked before the set-up, and given a second to be answered, so that it comes first in the
    // list of refusals with the reason PurchasingUnavailable.
    kit->Purchase("qx_gems_1");
    eng.Seconds(1);
    Initialise();
    kit->Purchase("qx_gems_99");
    kit->Purchase("");
    eng.Seconds(1);
    // All three come through OnPurchaseFailed. A purchase that was accepted and then went wrong
    // would show as "orderFailed" instead.
    ASSERT_EQ(rec.calls, (std::vector<std::string>{"refused", "refused", "refused"}));
    EXPECT_EQ(rec.refusals[0].reason, PurchaseFailureReason::PurchasingUnavailable);
    EXPECT_EQ(rec.refusals[1].reason, PurchaseFailureReason::ProductUnavailable);
    EXPECT_EQ(rec.refusals[1].productId, "qx_gems_99");
    EXPECT_NE(rec.refusals[1].message.find("qx_gems_99"), std::string::npos);
    EXPECT_EQ(rec.refusals[2].reason, PurchaseFailureReason::ProductUnavailable);
    EXPECT_FALSE(kit->PurchaseUnderWay());
    // The kit is still good for a real purchase.
    kit->Purchase("qx_gems_1");
    eng.Seconds(1);
    EXPECT_EQ(rec.completed.size(), 1u);
}

TEST_F(IapKitTest, APurchaseWhileAnotherIsUnderWayIsRefusedAndTheFirstStillCompletes) {
    Initialise();
    Recorder rec(*kit, *eng);
    kit->Purchase("qx_gems_1");
    // Both extra calls come before any frame has passed. The same product is refused just like a
    // different one, and neither disturbs the first purchase.
    kit->Purchase("qx_gems_2");
    kit->Purchase("qx_gems_1");
    eng.Seconds(1);
    ASSERT_EQ(rec.completed.size(), 1u);
    EXPECT_EQ(rec.completed[0].definition.id, "qx_gems_1");
    ASSERT_EQ(rec.refusals.size(), 2u);
    for (const auto& r : rec.refusals) EXPECT_EQ(r.reason, PurchaseFailureReason::ExistingPurchasePending);
    EXPECT_EQ(rec.refusals[0].productId, "qx_gems_2");
    EXPECT_TRUE(rec.failedOrders.empty());
}

TEST_F(IapKitTest, AHandlerMayStartTheNextPurchaseFromTheAnswer) {
    Initialise();
    Recorder rec(*kit, *eng);
    // Runs inside the answer to the first purchase. The kit must have closed that purchase before
    // it calls its handlers, or this call would be refused with ExistingPurchasePending. The id
    // check ends the chain, as the completion of qx_gems_3 starts nothing.
    kit->OnPurchaseCompleted.Add([&](const Product& p) {
        if (p.definition.id == "qx_gems_1") kit->Purchase("qx_gems_3");
    });
    kit->Purchase("qx_gems_1");
    eng.Seconds(1);
    ASSERT_EQ(rec.completed.size(), 2u);
    EXPECT_EQ(rec.completed[1].definition.id, "qx_gems_3");
    EXPECT_NE(rec.completed[0].transactionID, rec.completed[1].transactionID);
    EXPECT_TRUE(rec.refusals.empty());
}

TEST_F(IapKitTest, APendingPurchaseIsSettledLaterAndBlocksOnlyItsOwnProduct) {
    Initialise();
    kit->Settings().products["qx_gems_5"].purchase = PurchaseOutcome::Pending;
    Recorder rec(*kit, *eng);
    kit->Purchase("qx_gems_5");
    eng.Seconds(1);
    ASSERT_EQ(rec.pendingProducts.size(), 1u);
    // The first purchase is parked, not under way, yet the same product is refused until it is
    // settled. The purchase of qx_gems_1 that follows goes through.
    kit->Purchase("qx_gems_5");
    eng.Seconds(1);
    kit->Purchase("qx_gems_1");
    eng.Seconds(1);
    ASSERT_EQ(rec.refusals.size(), 1u);
    EXPECT_EQ(rec.refusals[0].reason, PurchaseFailureReason::ExistingPurchasePending);
    EXPECT_EQ(rec.completed.size(), 1u);

    // Returns false when nothing is pending for that product, and true when a pending purchase was
    // found and its answer is on the way. A second try on the same purchase finds nothing.
    EXPECT_FALSE(kit->ResolvePending("qx_gems_1", true));
    ASSERT_TRUE(kit->ResolvePending("qx_gems_5", true));
    EXPECT_FALSE(kit->ResolvePending("qx_gems_5", true)) << "settled once";
    EXPECT_EQ(rec.completed.size(), 1u) << "answered later";
    eng.Seconds(1);
    ASSERT_EQ(rec.completed.size(), 2u);
    EXPECT_EQ(rec.completed[1].definition.id, "qx_gems_5");

    // Once settled, the product can be bought again. Its setting is still Pending, so it is parked
    // a second time, and settling it with false ends in OnOrderFailed with PaymentDeclined.
    kit->Purchase("qx_gems_5");
    eng.Seconds(1);
    ASSERT_TRUE(kit->ResolvePending("qx_gems_5", false));
    eng.Seconds(1);
    ASSERT_EQ(rec.failedOrders.size(), 1u);
    EXPECT_EQ(rec.failedOrders[0].reason, PurchaseFailureReason::PaymentDeclined);
    EXPECT_EQ(rec.completed.size(), 2u);
}

TEST_F(IapKitTest, AThrowingHandlerIsLoggedAndNeitherTheOthersNorTheKitSeeIt) {
    Initialise();
    // Added ahead of the recorder's handlers, so the recorder sees the completion only if the kit
    // goes on after the exception.
    kit->OnPurchaseCompleted.Add([](const Product&) { throw std::runtime_error("shop broke"); });
    Recorder rec(*kit, *eng);
    engine::LogCapture log;
    kit->Purchase("qx_gems_1");
    eng.Seconds(1);
    EXPECT_EQ(rec.completed.size(), 1u);
    EXPECT_TRUE(log.Contains("shop broke"));
    EXPECT_FALSE(kit->PurchaseUnderWay());
    // The kit is already set up, so this handler is due a success answer and throws while
    // receiving it. The purchase made right after it must still complete.
    kit->Initialize([](const InitAnswer&) { throw std::runtime_error("init handler broke"); });
    kit->Purchase("qx_gems_2");
    eng.Seconds(1);
    EXPECT_TRUE(log.Contains("init handler broke"));
    EXPECT_EQ(rec.completed.size(), 2u);
}

// ---- confirm overlay ---------------------------------------------------------------------

TEST_F(IapKitTest, WithoutAWindowNoOverlayShowsUnlessAsked) {
    // Window mode shows the overlay only when there is a window. The test engine has none, so the
    // purchase is answered from the settings as if confirm were Never.
    kit->Settings().confirm = ConfirmMode::Window;
    Initialise();
    Recorder rec(*kit, *eng);
    kit->Purchase("qx_gems_1");
    EXPECT_EQ(eng.Find(PurchaseConfirmOverlay::ObjectName), nullptr);
    eng.Seconds(1);
    EXPECT_EQ(rec.completed.size(), 1u);
}

TEST_F(IapKitTest, TheConfirmOverlayAnswersWithThePlayersChoice) {
    // Always brings up the overlay even without a window, which is what lets these tests press its
    // buttons.
    kit->Settings().confirm = ConfirmMode::Always;
    kit->Settings().purchase = PurchaseOutcome::Cancelled;  // Buy overrides it
    Initialise();
    Recorder rec(*kit, *eng);
    // Looks the button up by name and clicks it directly. ASSERT_NE may stand here because the
    // lambda returns void, and on failure it leaves only the lambda, not the test.
    auto press = [&](const char* name) {
        engine::GameObject* button = eng.Find(name);
        ASSERT_NE(button, nullptr);
        button->GetComponent<engine::ui::Button>()->Click();
    };

    kit->Purchase("qx_gems_3");
    // Without the overlay a second is enough for an answer, so the silence here comes from the
    // open question.
    eng.Seconds(1);
    EXPECT_TRUE(rec.calls.empty()) << "waits for the player";
    ASSERT_NE(kit->ConfirmOnScreen(), nullptr);
    EXPECT_TRUE(kit->PurchaseUnderWay());
    press(PurchaseConfirmOverlay::BuyButtonName);
    eng.Seconds(1);
    EXPECT_EQ(rec.calls, std::vector<std::string>{"completed"});
    // After the choice both the object in the scene and the kit's own pointer to it must be gone,
    // and the next purchase can then open a new overlay.
    EXPECT_EQ(eng.Find(PurchaseConfirmOverlay::ObjectName), nullptr);
    EXPECT_EQ(kit->ConfirmOnScreen(), nullptr);

    kit->Purchase("qx_gems_3");
    eng.Frames(2);
    press(PurchaseConfirmOverlay::CancelButtonName);
    eng.Seconds(1);
    ASSERT_EQ(rec.failedOrders.size(), 1u);
    EXPECT_EQ(rec.failedOrders[0].reason, PurchaseFailureReason::UserCancelled);
    EXPECT_FALSE(kit->PurchaseUnderWay());
}

// ---- record ------------------------------------------------------------------------------

std::vector<std::vector<std::string>> ReadLog() {
    std::vector<std::vector<std::string>> out;
    std::ifstream in(IapLog::File());
    std::string line;
    while (std::getline(in, line)) {
        std::vector<std::string> fields;
        std::stringstream stream(line);
        std::string field;
        while (std::getline(stream, field, '\t')) fields.push_back(field);
        out.push_back(fields);
    }
    return out;
}

TEST_F(IapKitTest, TheRecordHoldsEveryRequestAndAnswerButNoReceipt) {
    Initialise();
    kit->Purchase("qx_gems_6");
    eng.Seconds(1);
    kit->Settings().purchase = PurchaseOutcome::Cancelled;
    kit->Purchase("qx_gems_1");
    // A tab or a line break in an id would upset the columns, so the record must write them as
    // spaces: the id becomes "bad id " and the summary shows two spaces after it. It is refused as
    // ProductUnavailable although another purchase is under way, so the id is checked first.
    kit->Purchase("bad\tid\n");
    eng.Seconds(1);
    EXPECT_EQ(IapLog::File(), eng.DataDir() / "kits" / "iap.log");
    const auto lines = ReadLog();
    std::vector<std::string> summary;
    for (const auto& f : lines) {
        ASSERT_EQ(f.size(), 5u);
        // rfind from position 0 only tests the start of the field, so whatever follows the seconds
        // is left open.
        EXPECT_EQ(f[0].rfind("2026-12-26T10:00:00", 0), 0u) << f[0];
        // Keeps the last column up to its first colon, which cuts off the free text of a failure.
        // Without a colon find returns npos and substr keeps the whole column.
        summary.push_back(f[1] + " " + f[2] + " " + f[3] + " " + f[4].substr(0, f[4].find(':')));
    }
    // The completed purchase was never confirmed, so it is still listed. That is where the
    // expected text below gets the transaction id, which the test cannot know beforehand.
    ASSERT_EQ(kit->UnfinishedPurchasesList().size(), 1u);
    const std::vector<std::string> expected{
        "request init - -",
        "answer init - success",
        "request purchase qx_gems_6 -",
        "answer purchase qx_gems_6 completed " + kit->UnfinishedPurchasesList()[0].transactionID,
        "request purchase qx_gems_1 -",
        "request purchase bad id  -",
        "answer purchase qx_gems_1 failed UserCancelled",
        "answer purchase bad id  failed ProductUnavailable",
    };
    EXPECT_EQ(summary, expected);
    // Searches the raw text and not the split fields, so a receipt would be found wherever it was
    // written.
    std::ifstream in(IapLog::File());
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("LocalStore"), std::string::npos) << "receipts stay out of the record";
}

}  // namespace
