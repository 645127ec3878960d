// The studio with Deon and Lana: a talk counter per character decides the reaction at the end of
// a talk, an offer wins over every other reaction, and Lana's points rise in her own popup.
#include "engine/core/Log.h"
#include "game/core/services/TaskEvents.h"
#include "game/gameplay/contexts/Studio12.h"
#include "game/gameplay/services/TaskHandler.h"
#include "tests/game/places/CityPlaceFixture.h"

namespace city_places {
namespace {

using TC::Gameplay::Contexts::Studio12;
using TC::Gameplay::Services::TaskHandler;

class StudioFixture : public CityPlaceFixture {
protected:
    explicit StudioFixture(testing_support::TestEngineOptions options = {}) : CityPlaceFixture(std::move(options)) {}
    int32_t Points(const std::string& id) { return Player().GetOrCreateFriend(id).Point; }
    Studio12& Studio() { return Context<Studio12>(); }
    bool BasePopup() { return Place()->friendshipPoint->activeSelf(); }
    bool LanaPopup() { return Studio().friendshipLanaPoint->activeSelf(); }
    // Taps a character and talks until its offer waits, then turns it down.
    void TalkAndCancel(const std::string& who) {
        ASSERT_TRUE(TapCharacter(who));
        ASSERT_TRUE(TalkUntilChoicesOrEnd());
        if (Talking()) {
            ASSERT_TRUE(Choose(3));  // "Cancel"
        }
        ASSERT_FALSE(Talking());
        eng->Frames(2);
    }
};

TEST_F(StudioFixture, FirstTalksGiveEachCharactersPointsInItsOwnPopupAndLeavingMakesTwoFriends) {
    Open("Studio12", [](PlayerDataManager& p) { p.Data().GameState = static_cast<int32_t>(GameState::ExploreHarlem); });
    EXPECT_EQ(Studio().State(), TC::Gameplay::Contexts::GeneralLocationState::Visited);
    EXPECT_FALSE(LanaPopup());

    ASSERT_TRUE(TapCharacter("Deon"));
    EXPECT_EQ(Player().GetFriendLevel("deon"), 0) << "met from the first tap";
    EXPECT_EQ(Studio().DeonTalk(), Studio12::FirstTalk);
    TalkAndCancel("Deon");
    EXPECT_EQ(Studio().DeonTalk(), Studio12::Talked);
    EXPECT_GT(Points("deon"), 0);
    EXPECT_TRUE(BasePopup());
    EXPECT_FALSE(LanaPopup());
    eng->Seconds(2.5f);

    TalkAndCancel("Lana");
    EXPECT_GT(Points("lana"), 0);
    EXPECT_TRUE(LanaPopup());
    EXPECT_FALSE(BasePopup());
    eng->Seconds(2.5f);
    EXPECT_FALSE(LanaPopup()) << "back down and hidden";

    // Deon's second talk this visit is his follow-up; it exhausts him.
    ASSERT_TRUE(TapCharacter("Deon"));
    ASSERT_TRUE(TalkUntilChoicesOrEnd());
    EXPECT_EQ(Service<DialogueController>().currentDialogue->Id, "deon_post_intro");
    eng->Seconds(0.5f);
    ASSERT_TRUE(TapCharacter("Deon"));
    eng->Seconds(1);
    EXPECT_FALSE(Talking());

    engine::LogCapture log;
    Leave();
    EXPECT_EQ(log.Count("Save stats data"), 2u) << "one save per character raised";
    const auto saved = Saved();
    EXPECT_EQ(SavedFriendLevel(saved, "deon"), 1);
    EXPECT_EQ(SavedFriendLevel(saved, "lana"), 1);
}

class DrawnStudio : public StudioFixture {
protected:
    DrawnStudio() : StudioFixture(testing_support::DrawingOptions()) {}
};

// A screen opened on top while a popup rises ends its routine: the popup still goes back to its
// spot and hides, so it does not stay up and the next one rises from where it should.
TEST_F(DrawnStudio, APopupCutShortByAScreenOnTopIsLeftAsAtItsEnd) {
    Open("Studio12", [](PlayerDataManager& p) { p.Data().GameState = static_cast<int32_t>(GameState::ExploreHarlem); });
    struct Case {
        std::string who;
        engine::GameObject* popup;
    };
    for (const Case& c :
         {Case{"Deon", Place()->friendshipPoint.Get()}, Case{"Lana", Studio().friendshipLanaPoint.Get()}}) {
        SCOPED_TRACE(c.who);
        ASSERT_TRUE(c.popup);
        const engine::Vec3 spot = c.popup->transform().LocalPosition();
        TalkAndCancel(c.who);
        ASSERT_TRUE(c.popup->activeSelf());
        eng->Seconds(0.2f);
        ASSERT_GT(c.popup->transform().LocalPosition().y, spot.y);  // on its way up
        auto* studio = &Studio();
        ASSERT_TRUE(studio->OpenOnTop("Profile", 0.2f));
        ASSERT_TRUE(eng->Until([&] { return (*eng)->Scenes().Find("Profile") && !studio->gameObject().activeSelf(); }));
        eng->Seconds(2);
        (*eng)->Scenes().UnloadAsync(*(*eng)->Scenes().Find("Profile"));
        ASSERT_TRUE(eng->Until([&] { return (*eng)->Scenes().Find("Profile") == nullptr; }));
        eng->Seconds(0.5f);
        EXPECT_FALSE(c.popup->activeSelf());
        EXPECT_FLOAT_EQ(c.popup->transform().LocalPosition().y, spot.y);
        EXPECT_FLOAT_EQ(c.popup->transform().LocalScale().x, 1);
        Shot("places/studio_back_from_a_screen_on_top_" + c.who);
    }
}

TEST_F(StudioFixture, AFirstTalkEndingOnAnOfferOpensItAndGivesNoFirstPoints) {
    Open("Studio12", [](PlayerDataManager& p) { p.Data().GameState = static_cast<int32_t>(GameState::DeonTask); });
    ASSERT_TRUE(TapCharacter("Deon"));
    ASSERT_TRUE(TalkUntilChoicesOrEnd());
    ASSERT_TRUE(Service<DialogueController>().TaskOfferShown());
    ASSERT_TRUE(Choose(0));  // the photo shoot, not within reach at level 1
    eng->Frames(2);
    ASSERT_TRUE(Service<TaskHandler>().rootDetail->activeSelf());
    EXPECT_EQ(Points("deon"), 0);
    EXPECT_EQ(Studio().DeonTalk(), Studio12::FirstTalk);
    // Closing the offer plays Deon's "not yet".
    eng->Seconds(0.5f);
    ASSERT_TRUE(Tap("CancelTask"));
    ASSERT_TRUE(TalkUntilChoicesOrEnd());
    EXPECT_EQ(Service<DialogueController>().currentDialogue->Id.rfind("deon_not_ready_", 0), 0u);
}

TEST_F(StudioFixture, FriendsGetDailyTalksWithOneClaimADayAndARestartKeepsTheClaim) {
    Open("Studio12", [](PlayerDataManager& p) {
        p.Data().GameState = static_cast<int32_t>(GameState::LanaTask);
        p.SetFriendLevel("deon", 1);
        p.SetFriendLevel("lana", 1);
    });
    TalkAndCancel("Lana");
    const int32_t once = Points("lana");
    EXPECT_GT(once, 0);
    EXPECT_TRUE(LanaPopup());
    EXPECT_EQ(Studio().LanaTalk(), Studio12::NoTalk);
    eng->Seconds(2.5f);
    TalkAndCancel("Lana");  // friends are never exhausted
    EXPECT_EQ(Points("lana"), once);

    Restart("Studio12");
    TalkAndCancel("Lana");
    EXPECT_EQ(Points("lana"), once) << "the day's claim is saved";
    engine::WallClock::Advance(24 * 3600);
    eng->Seconds(2.5f);
    TalkAndCancel("Lana");
    EXPECT_GT(Points("lana"), once);
}

// Deon's and Lana's chain tasks, each taken from a daily talk at its step, finish that step,
// leave their rewards at their own character and bring the next step's goal into the banner.
TEST_F(StudioFixture, EachChainTaskIsTakenFromADailyTalkAndAdvancesTheStory) {
    struct Chain {
        const char* who;
        const char* task;
        GameState step, next;
        int minutes;
    };
    for (const Chain& c : {Chain{"Deon", "studio_photo_shoot", GameState::DeonTask, GameState::LanaTask, 15},
                           Chain{"Lana", "studio_recording", GameState::LanaTask, GameState::Get10000Followers, 20}}) {
        SCOPED_TRACE(c.who);
        eng = std::make_unique<testing_support::TestEngine>();
        Open("Studio12", [&](PlayerDataManager& p) {
            p.Data().GameState = static_cast<int32_t>(c.step);
            p.SetFriendLevel("deon", 1);
            p.SetFriendLevel("lana", 1);
            p.AddStat(TC::Core::Data::Attribute::Exp, 250);  // level 3
        });
        ASSERT_TRUE(TapCharacter(c.who));
        ASSERT_TRUE(TalkUntilChoicesOrEnd());
        ASSERT_TRUE(Choose(0));
        ASSERT_TRUE(TalkUntilChoicesOrEnd());
        ASSERT_TRUE(Service<TaskHandler>().rootDetail->activeSelf());
        eng->Seconds(0.5f);
        ASSERT_TRUE(Tap("AcceptTask"));
        ASSERT_EQ(Player().Data().CurrentTask.Id, c.task);
        engine::WallClock::Advance(c.minutes * 60 + 1);
        ASSERT_TRUE(eng->Until([&] { return Player().GameState() == c.next; }, 120));
        eng->Frames(2);
        EXPECT_EQ(Place()->PickupCount(), 3u);
        eng->Seconds(0.5f);
        EXPECT_TRUE(BannerShowsStep(c.next)) << "the next goal, without another talk";
        GameInstance::Instance()->Trigger(TC::Core::Services::TaskDone(Tasks().GetTaskById(c.task)));
        EXPECT_EQ(Place()->PickupCount(), 3u) << "no second set for a task whose pickups lie there";
    }
}

}  // namespace
}  // namespace city_places
