// Completed purchases stay on disk until the game says they are granted, and come back after a
// restart; a damaged file is kept aside rather than lost.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "kits/iap/IapKit.h"
#include "kits/iap/IapLog.h"
#include "kits/iap/UnfinishedPurchases.h"
#include "tests/support/Files.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace kits::iap;
using testing_support::TestEngine;

// Three engines in turn share one data folder. The first buys and quits without confirming, run 0
// gets the purchase again and confirms it, and run 1 must get nothing.
TEST(UnfinishedPurchasesTest, ACompletedPurchaseIsDeliveredAgainUntilConfirmed) {
    std::filesystem::path dataDir;
    std::string transaction;
    {
        TestEngine eng;
        // Copied out, as the engine is gone after this block and the later runs need the same
        // folder.
        dataDir = eng.DataDir();
        auto& kit = IapKit::For(*eng);
        // No delay still means an answer on a later frame, hence the two steps after each request.
        kit.Settings().answerDelaySeconds = 0;
        kit.Initialize();
        eng.Frames(2);
        kit.Purchase("qx_gems_2");
        eng.Frames(2);
        ASSERT_EQ(kit.UnfinishedPurchasesList().size(), 1u);
        transaction = kit.UnfinishedPurchasesList()[0].transactionID;
    }
    for (int run = 0; run < 2; ++run) {
        testing_support::TestEngineOptions o;
        o.dataDir = dataDir;
        TestEngine eng(o);
        auto& kit = IapKit::For(*eng);
        kit.Settings().answerDelaySeconds = 0;
        std::vector<Product> delivered;
        kit.OnPurchaseCompleted.Add([&](const Product& p) { delivered.push_back(p); });
        kit.Initialize();
        kit.Initialize();  // a second set-up in the same run delivers nothing more
        eng.Frames(4);
        if (run == 0) {
            ASSERT_EQ(delivered.size(), 1u);
            EXPECT_EQ(delivered[0].definition.id, "qx_gems_2");
            EXPECT_EQ(delivered[0].transactionID, transaction);
            // The first confirmation removes the entry and returns true. The second finds nothing
            // left and returns false.
            EXPECT_TRUE(kit.ConfirmPendingPurchase(delivered[0]));
            EXPECT_FALSE(kit.ConfirmPendingPurchase(delivered[0]));
            kit.Purchase("qx_gems_1");
            eng.Frames(2);
            ASSERT_EQ(delivered.size(), 2u);
            EXPECT_NE(delivered[1].transactionID, transaction);
            // Confirmed as well, or run 1 would have this purchase delivered.
            kit.ConfirmPendingPurchase(delivered[1]);
        } else {
            EXPECT_TRUE(delivered.empty());
        }
    }
}

// Lists the files beside the store's own whose name contains ".unreadable" anywhere, so the tests
// do not depend on how the names are told apart. The order of a directory listing is unspecified,
// so callers must sort.
std::vector<std::filesystem::path> KeptAside() {
    std::vector<std::filesystem::path> kept;
    for (const auto& e : std::filesystem::directory_iterator(UnfinishedPurchases::File().parent_path()))
        if (e.path().filename().string().find(".unreadable") != std::string::npos) kept.push_back(e.path());
    return kept;
}

TEST(UnfinishedPurchasesTest, EachUnreadableFileIsKeptAsideUnderItsOwnNameAndNamed) {
    TestEngine eng;
    const auto file = UnfinishedPurchases::File();
    // The first is valid JSON with a number where the id belongs, the second is cut off. Both have
    // to be treated as unreadable.
    const std::string damaged[] = {"{ \"purchases\": [ { \"productId\": 3 } ] }", "{ \"purch"};
    for (const std::string& text : damaged) {
        testing_support::WriteFile(file, text);
        engine::LogCapture log;
        UnfinishedPurchases store;
        store.Load();
        EXPECT_TRUE(store.All().empty());
        EXPECT_TRUE(log.Contains(file.string()));
        // The damaged file was moved away, not copied, so its name is free for the next round of
        // the loop.
        EXPECT_FALSE(std::filesystem::exists(file));
    }
    // The second damaged file did not replace the first.
    const auto kept = KeptAside();
    ASSERT_EQ(kept.size(), 2u);
    std::vector<std::string> texts{testing_support::ReadFile(kept[0]), testing_support::ReadFile(kept[1])};
    std::vector<std::string> expected(std::begin(damaged), std::end(damaged));
    std::sort(texts.begin(), texts.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(texts, expected);
}

TEST(UnfinishedPurchasesTest, ARepeatedTransactionIsKeptAndDeliveredOnce) {
    TestEngine eng;
    const std::string entry = R"({"productId":"qx_gems_2","transactionID":"LOCAL-7","receipt":""})";
    // Written before For, because the kit has read its list by the time For returns it. Three
    // entries with one repeated transaction make two.
    testing_support::WriteFile(UnfinishedPurchases::File(),
                               R"({"purchases":[)" + entry + "," + entry + "," +
                                   R"({"productId":"qx_gems_1","transactionID":"LOCAL-8","receipt":""}]})");
    auto& kit = IapKit::For(*eng);
    kit.Settings().answerDelaySeconds = 0;
    ASSERT_EQ(kit.UnfinishedPurchasesList().size(), 2u);
    std::vector<std::string> delivered;
    kit.OnPurchaseCompleted.Add([&](const Product& p) { delivered.push_back(p.transactionID); });
    kit.Initialize();
    eng.Frames(4);
    EXPECT_EQ(delivered, (std::vector<std::string>{"LOCAL-7", "LOCAL-8"}));
    Product p;
    // Nothing but the transaction id is filled in, so confirming has to match on that alone.
    p.transactionID = "LOCAL-7";
    EXPECT_TRUE(kit.ConfirmPendingPurchase(p));
    EXPECT_FALSE(kit.ConfirmPendingPurchase(p));
    // A second store reads the file again, which shows that confirming changed the disk and not
    // just the kit's list. LOCAL-8 was delivered but not confirmed, so it stays.
    UnfinishedPurchases onDisk;
    onDisk.Load();
    ASSERT_EQ(onDisk.All().size(), 1u);
    EXPECT_EQ(onDisk.All()[0].transactionID, "LOCAL-8");
}

TEST(UnfinishedPurchasesTest, TransactionIdsAreNotReusedByALaterRun) {
    // Every purchase is confirmed, so nothing on disk tells the next run which ids were taken.
    std::filesystem::path dataDir;
    std::vector<std::string> seen;
    for (int run = 0; run < 3; ++run) {
        testing_support::TestEngineOptions o;
        // The first run uses the folder its engine comes with, and the later runs reopen that one.
        if (run > 0) o.dataDir = dataDir;
        TestEngine eng(o);  // each run starts the wall clock at the same instant
        dataDir = eng.DataDir();
        auto& kit = IapKit::For(*eng);
        kit.Settings().answerDelaySeconds = 0;
        kit.OnPurchaseCompleted.Add([&](const Product& p) {
            seen.push_back(p.transactionID);
            // Confirmed from inside the answer, so the entry is gone before the next purchase
            // begins.
            kit.ConfirmPendingPurchase(p);
        });
        kit.Initialize();
        eng.Frames(2);
        for (int i = 0; i < 2; ++i) {
            kit.Purchase("qx_gems_1");
            eng.Frames(2);
        }
    }
    ASSERT_EQ(seen.size(), 6u);
    // Sorted as a copy, so that a failure can print the ids in the order they were given. On a
    // sorted list std::unique returns the end only when no two neighbours are equal.
    std::vector<std::string> unique = seen;
    std::sort(unique.begin(), unique.end());
    EXPECT_EQ(std::unique(unique.begin(), unique.end()), unique.end()) << ::testing::PrintToString(seen);
}

TEST(UnfinishedPurchasesTest, AStoreThatCannotKeepThePurchaseNeverSaysItCompleted) {
    // The unfinished entry is the only thing that brings a purchase back after a kill, so no
    // "completed" may be told, to the game or the record, before it is on disk.
    TestEngine eng;
    auto& kit = IapKit::For(*eng);
    kit.Settings().answerDelaySeconds = 0;
    kit.Initialize();
    eng.Frames(2);
    // Puts a folder that is not empty where the temporary file would go. It cannot be opened for
    // writing or replaced by a plain file, so saving must fail.
    std::filesystem::create_directories(UnfinishedPurchases::File().string() + ".tmp/blocker");
    int completed = 0;
    std::vector<std::string> failures;
    kit.OnPurchaseCompleted.Add([&](const Product&) { ++completed; });
    kit.OnOrderFailed.Add([&](const FailedOrder& o) { failures.push_back(o.details); });
    kit.Purchase("qx_gems_4");
    eng.Frames(2);
    EXPECT_EQ(completed, 0);
    ASSERT_EQ(failures.size(), 1u);
    // The purchase ends as a failed order whose details name the file that could not be written.
    EXPECT_NE(failures[0].find(UnfinishedPurchases::File().string()), std::string::npos) << failures[0];
    EXPECT_TRUE(kit.UnfinishedPurchasesList().empty());
    const std::string log = testing_support::ReadFile(IapLog::File());
    EXPECT_EQ(log.find("completed"), std::string::npos) << log;
    EXPECT_FALSE(kit.PurchaseUnderWay());  // the next purchase can go through
    // Clears the way again. The same kit, without a restart, must now complete the purchase, so
    // the total of 1 comes from this second try alone.
    std::filesystem::remove_all(UnfinishedPurchases::File().string() + ".tmp");
    kit.Purchase("qx_gems_4");
    eng.Frames(2);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(kit.UnfinishedPurchasesList().size(), 1u);
}

}  // namespace
