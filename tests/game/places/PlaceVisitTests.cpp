// A place as a player meets it: every part the kit wires is there and the HUD's back leads out to
// the scene below; and a whole visit by taps only: drag the set, talk, take the task offered, wait
// for it on the wall clock, collect its rewards in the same visit and find them saved.
#include "game/core/data/Attribute.h"
#include "game/gameplay/components/WorldCurrency.h"
#include "game/gameplay/services/CameraController.h"
#include "game/gameplay/services/PlaceController.h"
#include "game/gameplay/services/PointerHandler.h"
#include "game/gameplay/services/TaskHandler.h"
#include "tests/game/places/CityPlaceFixture.h"

namespace city_places {
namespace {

using namespace TC::Gameplay::Services;
using TC::Core::Data::Attribute;

TEST_F(CityPlaceFixture, TheCafeOpensWithEveryPartWiredAndTheHudBackLeadsToTheSceneBelow) {
    Open("UptownCafe", [](PlayerDataManager& p) {
        p.Data().GameState = static_cast<int32_t>(GameState::FirstMinigame);
        p.SetLocationState("UptownCafe", 2);
    });
    const std::string below = (*eng)->Scenes().ActiveSceneName();
    ASSERT_NE(below, "UptownCafe");  // opened on top
    auto& dialogue = Service<DialogueController>();
    EXPECT_EQ(dialogue.boxes.size(), 2u);
    EXPECT_EQ(dialogue.choiceButtons.size(), 4u);
    EXPECT_EQ(Service<PlaceController>().Indicators().size(), 1u);  // Maya (Reina is away)
    EXPECT_EQ(Service<PlaceController>().Tasks().size(), 2u);
    EXPECT_FALSE(Service<PointerHandler>().Shown());  // a short task is in view

    // Back to the scene below, which comes back to life.
    ASSERT_TRUE(eng->Until([&] { return Here("HudBack") && Here("HudBack")->activeInHierarchy(); }, 600));
    Leave();
    ASSERT_TRUE(eng->Until([&] {
        auto* scene = (*eng)->Scenes().Find(below);
        if (!scene) return false;
        for (auto* root : scene->RootObjects())
            if (auto* c = root->GetComponent<TC::Core::System::SceneContext>())
                return c->SceneState() == SceneState::Active;
        return false;
    }));
}

TEST_F(CityPlaceFixture, DragTalkTakeATaskWaitAndCollectItsRewards) {
    Open("StreetMarket", [](PlayerDataManager& p) {
        p.Data().GameState = static_cast<int32_t>(GameState::KeiTask);
        p.SetFriendLevel("kei", 1);
        p.AddStat(Attribute::Exp, 100);  // level 2
    });
    auto& cam = *Service<CameraController>().kamera;
    eng->Swipe({300, 500}, {-10, 0}, 6);
    eng->Seconds(0.5f);
    EXPECT_GT(cam.transform().Position().x, 0.3f);
    eng->Swipe({300, 500}, {10, 0}, 6);  // and back
    eng->Seconds(0.5f);

    ASSERT_TRUE(TapCharacter("Kei"));
    ASSERT_TRUE(TalkUntilChoicesOrEnd());  // the greeting
    ASSERT_TRUE(TalkUntilChoicesOrEnd());  // the day's topic, ending on her offer
    ASSERT_TRUE(Choose(0));                // "Vintage haul"
    ASSERT_TRUE(TalkUntilChoicesOrEnd());  // past the offer's line: the panel opens
    auto& tasks = Service<TaskHandler>();
    ASSERT_TRUE(tasks.rootDetail->activeSelf());
    eng->Seconds(0.5f);
    ASSERT_TRUE(Tap("AcceptTask"));
    EXPECT_EQ(Player().Data().CurrentTask.Id, "market_fashion_haul");
    eng->Seconds(0.5f);
    ASSERT_TRUE(Tap("CloseTask"));
    EXPECT_EQ(Place()->PickupCount(), 0u);

    const int32_t followers = Player().GetCurrencyAmount(Attribute::Followers);
    const int32_t cash = Player().GetCurrencyAmount(Attribute::Cash);
    engine::WallClock::Advance(10 * 60 + 1);
    ASSERT_TRUE(eng->Until([&] { return Place()->PickupCount() == 3u; }, 120));
    EXPECT_TRUE(Player().Data().CurrentTask.Id.empty());
    eng->Seconds(2.5f);  // the hops are over
    const auto pickups = (*eng)->FindObjectsOfType<TC::Gameplay::Components::WorldCurrency>();
    ASSERT_FALSE(pickups.empty());
    const engine::Vec2 at = engine::render::Camera::Main(**eng)->WorldToScreen(pickups.front()->transform().Position());
    (*eng)->Input().MoveTo(at);
    eng->Frames(1);
    eng->TapScreen(at);
    eng->Seconds(3);
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Followers), followers + 80);
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Cash), cash + 200);
    EXPECT_TRUE(Player().Data().PendingRewards.empty());

    // The saved record has them too.
    const auto saved = Saved();
    EXPECT_TRUE(saved.PendingRewards.empty());
    int32_t savedCash = 0;
    for (const auto& stat : saved.Stats)
        if (stat.Type == Attribute::Cash) savedCash = stat.Value;
    EXPECT_EQ(savedCash, cash + 200);
}

}  // namespace
}  // namespace city_places
