// The landing screen played through taps: start the short task, wait on the wall clock,
// collect its rewards, and find them in the saved file on the next run.
#include "game/GameBoot.h"
#include "game/core/data/Attribute.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/system/GameInstance.h"
#include "game/gameplay/components/GameHub.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using namespace Tessarin::Corvantine;
using Core::Data::Attribute;
using Core::Services::PlayerDataManager;
using Gameplay::Components::GameHub;
using testing_support::TestEngine;

PlayerDataManager& Player() { return *Core::System::GameInstance::Instance()->Get<PlayerDataManager>(); }

GameHub* Hub(TestEngine& eng) {
    auto* root = eng.Find("Game");
    return root ? root->GetComponent<GameHub>() : nullptr;
}

void BootToHub(TestEngine& eng) {
    Boot(*eng);
    ASSERT_TRUE(eng.Until([&] { return Hub(eng) && Hub(eng)->Step() == GameHub::TaskStep::Ready; }));
    eng.Seconds(0.5f);  // the scene has faded in
}

TEST(GameHubTest, StartWaitCollectAndKeepTheRewardAcrossRuns) {
    std::filesystem::path dataDir;
    {
        TestEngine eng;
        dataDir = eng.DataDir();
        BootToHub(eng);
        const int followers = Player().GetCurrencyAmount(Attribute::Followers);
        // The player stands there dressed from the saved outfit, skin and hair colour.
        auto* avatar = Hub(eng)->avatar.Get();
        ASSERT_NE(avatar, nullptr);
        EXPECT_EQ(avatar->FindSlot("top")->AttachmentName(), "shirt_white_tee");
        EXPECT_EQ(avatar->SkinName(), Player().Data().Skin);
        EXPECT_EQ(avatar->FindSlot("hair_front")->color, Player().Data().HairColor);
        EXPECT_EQ(avatar->CurrentAnimation(0), "idle");
        ASSERT_TRUE(eng.TapObject("TaskButton"));
        EXPECT_EQ(Hub(eng)->Step(), GameHub::TaskStep::Running);
        EXPECT_TRUE(std::filesystem::exists(dataDir / "Saves" / "player.json"));

        eng.TapObject("TaskButton");  // not interactable while it runs
        EXPECT_EQ(Player().Data().ShortTasks.size(), 1u);

        engine::WallClock::Advance(31);
        ASSERT_TRUE(eng.Until([&] { return Hub(eng)->Step() == GameHub::TaskStep::Collect; }, 30));
        ASSERT_TRUE(eng.TapObject("TaskButton"));
        EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Followers), followers + 10);
        EXPECT_EQ(Hub(eng)->Step(), GameHub::TaskStep::Ready);
        EXPECT_NE(eng.Find("StarExplosion"), nullptr);
        EXPECT_EQ(avatar->CurrentAnimation(0), "wave");
        auto* stats = eng.Find("Stats")->GetComponent<engine::ui::Text>();
        EXPECT_NE(stats->text.find("Followers " + std::to_string(followers + 10)), std::string::npos) << stats->text;
    }
    testing_support::TestEngineOptions again;
    again.dataDir = dataDir;
    TestEngine eng(again);
    BootToHub(eng);
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Followers), 20);  // 10 to start with, 10 earned
}

}  // namespace
