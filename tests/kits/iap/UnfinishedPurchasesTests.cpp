// Completed purchases stay on disk until the game says they are granted, and come back after a
// restart; a damaged file is kept aside rather than lost.
#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "kits/iap/IapKit.h"
#include "kits/iap/UnfinishedPurchases.h"
#include "tests/support/Files.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using namespace kits::iap;
using testing_support::TestEngine;

// Three engines run in turn on one data folder: the first leaves a purchase unconfirmed, run 0
// receives and confirms it, and run 1 shows that the confirmation itself survived a restart.
TEST(UnfinishedPurchasesTest, ACompletedPurchaseIsDeliveredAgainUntilConfirmed) {
    std::filesystem::path dataDir;
    std::string transaction;
    {
        // This scope destroys the first engine before another opens the same folder; only the path
        // and the transaction id outlive it.
        TestEngine eng;
        dataDir = eng.DataDir();
        auto& kit = IapKit::For(*eng);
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
        // Left empty, this would make TestEngine wipe and recreate the test's folder, losing the
        // saved purchase.
        o.dataDir = dataDir;
        TestEngine eng(o);
        auto& kit = IapKit::For(*eng);
        kit.Settings().answerDelaySeconds = 0;
        std::vector<Product> delivered;
        // Attached before Initialize, so a delivery made during set-up is not missed.
        kit.OnPurchaseCompleted.Add([&](const Product& p) { delivered.push_back(p); });
        kit.Initialize();
        kit.Initialize();  // a second set-up in the same run delivers nothing more
        eng.Frames(4);
        if (run == 0) {
            ASSERT_EQ(delivered.size(), 1u);
            EXPECT_EQ(delivered[0].definition.id, "qx_gems_2");
            EXPECT_EQ(delivered[0].transactionID, transaction);
            EXPECT_TRUE(kit.ConfirmPendingPurchase(delivered[0]));
            EXPECT_FALSE(kit.ConfirmPendingPurchase(delivered[0]));
            kit.Purchase("qx_gems_1");
            eng.Frames(2);
            ASSERT_EQ(delivered.size(), 2u);
            EXPECT_NE(delivered[1].transactionID, transaction);
            // Without this confirmation the second purchase would come back in run 1, which
            // expects none.
            kit.ConfirmPendingPurchase(delivered[1]);
        } else {
            EXPECT_TRUE(delivered.empty());
        }
    }
}

TEST(UnfinishedPurchasesTest, AnUnreadableFileIsKeptAsideAndNamed) {
    TestEngine eng;
    const auto file = UnfinishedPurchases::File();
    // Well-formed JSON with a number as the product id, so the entry's shape is at fault and not
    // the syntax.
    testing_support::WriteFile(file, "{ \"purchases\": [ { \"productId\": 3 } ] }");
    // The capture has to exist before Load to see the line it logs.
    engine::LogCapture log;
    UnfinishedPurchases store;
    store.Load();
    EXPECT_TRUE(store.All().empty());
    EXPECT_TRUE(log.Contains(file.string()));
    EXPECT_TRUE(std::filesystem::exists(file.string() + ".unreadable"));
}

}  // namespace
