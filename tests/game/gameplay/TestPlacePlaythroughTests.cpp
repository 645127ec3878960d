// A player's visit to the test set, taps only: drag the set, talk to Zoe, take the photo shoot
// she offers, wait for it on the wall clock, collect its rewards, and find them saved.
#include "game/core/data/Attribute.h"
#include "game/core/services/SaveLoadSystem.h"
#include "game/gameplay/services/CameraController.h"
#include "game/gameplay/services/DialogueController.h"
#include "game/gameplay/services/TaskHandler.h"
#include "tests/game/gameplay/TestPlaceFixture.h"


namespace test_place {
namespace {

using namespace TC::Gameplay::Services;
using TC::Core::Data::Attribute;

TEST_F(TestPlaceFixture, DragTalkTakeATaskWaitAndCollectItsRewards) {
    auto& cam = *Service<CameraController>().kamera;
    Swipe({300, 500}, {-10, 0}, 6);
    eng.Seconds(0.5f);
    EXPECT_GT(cam.transform().Position().x, 0.3f);
    Swipe({300, 500}, {10, 0}, 6);  // and back
    eng.Seconds(0.5f);

    auto& dialogue = Service<DialogueController>();
    ASSERT_TRUE(Tap("Zoe"));
    ASSERT_TRUE(dialogue.gameObject().activeInHierarchy());
    ASSERT_TRUE(eng.Until([&] { return dialogue.State() == ScrollState::finished; }));
    eng.Seconds(0.3f);
    ASSERT_TRUE(Tap("Choice0"));  // "Photo shoot"
    ASSERT_TRUE(eng.Until([&] { return dialogue.State() == ScrollState::finished; }));
    eng.TapScreen({270, 300});  // past the last line: the offer opens
    auto& tasks = Service<TaskHandler>();
    ASSERT_TRUE(tasks.rootDetail->activeSelf());
    eng.Seconds(0.4f);
    ASSERT_TRUE(Tap("AcceptTask"));
    EXPECT_EQ(Player().Data().CurrentTask.Id, "test_photo_shoot");
    eng.Seconds(0.4f);
    ASSERT_TRUE(Tap("CloseTask"));
    EXPECT_FALSE(Here("RewardPickup")->activeSelf());

    const int32_t followers = Player().GetCurrencyAmount(Attribute::Followers);
    const int32_t cash = Player().GetCurrencyAmount(Attribute::Cash);
    engine::WallClock::Advance(121);
    ASSERT_TRUE(eng.Until([&] { return Here("RewardPickup")->activeSelf(); }, 120));
    EXPECT_TRUE(Player().Data().CurrentTask.Id.empty());
    eng->Input().MoveTo(ScreenOf("RewardPickup"));
    eng.Frames(1);
    ASSERT_TRUE(Tap("RewardPickup"));
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Followers), followers + 20);
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Cash), cash + 30);
    EXPECT_TRUE(Player().Data().PendingRewards.empty());
    EXPECT_FALSE(Here("RewardPickup")->activeSelf());

    // The saved record has them too.
    auto* store = GameInstance::Instance()->Get<TC::Core::Services::SaveLoadSystem>();
    ASSERT_NE(store, nullptr);
    const auto saved = store->Load<TC::Core::Data::Serializables::PlayerData>(PlayerDataManager::DefaultId);
    EXPECT_TRUE(saved.PendingRewards.empty());
    int32_t savedCash = 0;
    for (const auto& stat : saved.Stats)
        if (stat.Type == Attribute::Cash) savedCash = stat.Value;
    EXPECT_EQ(savedCash, cash + 30);
}

}  // namespace
}  // namespace test_place
