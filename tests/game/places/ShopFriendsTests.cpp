// The boutique's Zoe and the salon's Nova, friends of their places: the first talk ends on the
// place's task, whose offer opens; the task runs on the clock, leaves its rewards at her, and
// leaving makes a friend of her.
#include "engine/render/Camera.h"
#include "game/core/data/Attribute.h"
#include "game/gameplay/components/WorldCurrency.h"
#include "game/gameplay/contexts/BlossomSalon.h"
#include "game/gameplay/services/NotificationController.h"
#include "game/gameplay/services/TaskHandler.h"
#include "tests/game/places/CityPlaceFixture.h"

namespace city_places {
namespace {

using TC::Core::Data::Attribute;
using TC::Gameplay::Services::DialogEnd;
using TC::Gameplay::Services::TaskHandler;

struct ShopFriend {
    const char* scene;
    const char* tap;
    const char* id;
    const char* task;
    int32_t placeState;  // visited, past its first-visit story
    int32_t exp;         // enough for the task's level
    int taskMinutes;
};
const ShopFriend Zoe{"VogueBoutique", "Zoe", "zoe", "boutique_lookbook", 1, 240, 10};
const ShopFriend Nova{"BlossomSalon", "Nova", "nova", "salon_style_tips", 3, 100, 8};

class ShopFriends : public CityPlaceFixture, public ::testing::WithParamInterface<ShopFriend> {
protected:
    ShopFriends() : CityPlaceFixture(testing_support::DrawingOptions()) {}
};

TEST_P(ShopFriends, HerFirstTalkOffersThePlacesTaskWhichRunsAndPaysAtHer) {
    const ShopFriend& f = GetParam();
    Open(f.scene, [&](PlayerDataManager& p) {
        p.Data().GameState = static_cast<int32_t>(GameState::ChangeWardrobe);
        p.SetLocationState(f.scene, f.placeState);
        p.AddStat(Attribute::Exp, f.exp);
    });
    // The room pans to her, as a drag would.
    auto* cam = engine::render::Camera::Main(**eng);
    engine::Vec3 at = cam->transform().Position();
    at.x = Here(f.tap)->transform().Position().x - 1;
    cam->transform().SetPosition(at);
    eng->Seconds(0.5f);
    Shot(std::string("place_") + f.scene + "_" + f.tap);

    auto& ends = Record<DialogEnd>();
    ASSERT_TRUE(TapCharacter(f.tap));
    ASSERT_TRUE(TalkUntilChoicesOrEnd());
    EXPECT_EQ(Service<DialogueController>().currentDialogue->Id, std::string(f.id) + "_intro");
    ASSERT_TRUE(Service<DialogueController>().TaskOfferShown());
    ASSERT_TRUE(Choose(0));
    ASSERT_TRUE(TalkUntilChoicesOrEnd());  // her offer's line
    ASSERT_FALSE(Talking());
    ASSERT_FALSE(ends.empty());
    ASSERT_TRUE(ends.back().Task);
    EXPECT_EQ(ends.back().Task->Id, f.task);
    EXPECT_EQ(Player().GetFriendLevel(f.id), 0) << "met";
    EXPECT_GT(Player().GetOrCreateFriend(f.id).Point, 0);

    auto& tasks = Service<TaskHandler>();
    ASSERT_TRUE(tasks.rootDetail->activeSelf()) << "the offer opens";
    eng->Seconds(0.5f);
    Shot(std::string("place_") + f.scene + "_" + f.tap + "_offer");
    ASSERT_TRUE(Tap("AcceptTask"));
    ASSERT_EQ(Player().Data().CurrentTask.Id, f.task);
    eng->Seconds(0.5f);
    ASSERT_TRUE(Tap("CloseTask"));

    engine::WallClock::Advance(f.taskMinutes * 60 + 1);
    ASSERT_TRUE(eng->Until([&] { return Place()->PickupCount() == 3u; }, 120)) << "the rewards lie at her";
    EXPECT_TRUE(Player().Data().CurrentTask.Id.empty());
    eng->Seconds(2.5f);  // the hops are over
    const int32_t followers = Player().GetCurrencyAmount(Attribute::Followers);
    const auto pickups = (*eng)->FindObjectsOfType<TC::Gameplay::Components::WorldCurrency>();
    ASSERT_FALSE(pickups.empty());
    eng->TapScreen(cam->WorldToScreen(pickups.front()->transform().Position()));
    eng->Seconds(3);
    int32_t paid = 0;
    for (const auto& reward : Tasks().GetTaskById(f.task)->Rewards)
        if (reward.Type == Attribute::Followers) paid = reward.Value;
    EXPECT_EQ(Player().GetCurrencyAmount(Attribute::Followers), followers + paid);
    EXPECT_TRUE(Saved().PendingRewards.empty());

    Leave();
    EXPECT_EQ(SavedFriendLevel(Saved(), f.id), 1) << "leaving after the first talk makes a friend";
}

// Before the new hair the salon's banner asks for the mirror; meeting Nova keeps it so.
TEST_F(CityPlaceFixture, MeetingNovaBeforeTheNewHairKeepsTheMirrorsHint) {
    Open("BlossomSalon", [](PlayerDataManager& p) {
        p.Data().GameState = static_cast<int32_t>(GameState::VisitSalon);
        p.SetLocationState("BlossomSalon", 1);  // the pan seen, the hair still to do
    });
    auto& banner = *Place()->Get<TC::Gameplay::Services::NotificationController>();
    ASSERT_EQ(banner.content->text, TC::Gameplay::Contexts::BlossomSalon::DialogHairChange);
    ASSERT_TRUE(TapCharacter("Nova"));
    ASSERT_TRUE(TalkUntilChoicesOrEnd());
    ASSERT_TRUE(Choose(3));  // "Cancel"
    eng->Seconds(0.5f);
    EXPECT_EQ(Player().GetFriendLevel("nova"), 0);
    EXPECT_EQ(banner.content->text, TC::Gameplay::Contexts::BlossomSalon::DialogHairChange);
}

INSTANTIATE_TEST_SUITE_P(BoutiqueAndSalon, ShopFriends, ::testing::Values(Zoe, Nova),
                         [](const auto& info) { return std::string(info.param.tap); });

}  // namespace
}  // namespace city_places
