// The banner of the district: the story's message, the place checklist with its count and
// struck lines, the running task's row, and slides that never undo a later show.
#include "engine/render/RichText.h"
#include "engine/render/SpriteRegistry.h"
#include "game/core/data/GameState.h"
#include "game/core/data/so/Task.h"
#include "game/gameplay/services/NotificationController.h"
#include "tests/game/places/PlacesFixture.h"

namespace places_support {
namespace {

using namespace TC::Gameplay::Services;

class BannerTest : public PlacesFixture {
protected:
    explicit BannerTest(bool drawn = false) : PlacesFixture(drawn) {}
    // The district past its step 9 checklist, so the tests drive the banner themselves.
    void SetUp() override {
        ASSERT_TRUE(Open("Harlem", [](PlayerDataManager& p) {
            p.Data().GameState = static_cast<int32_t>(GameState::TyBarnesTask);
        }));
    }
    NotificationController& N() { return *Context()->Get<NotificationController>(); }
    float X() { return N().rootUi->anchoredPosition.x; }
};

class DrawnBannerTest : public BannerTest {
protected:
    DrawnBannerTest() : BannerTest(true) {}
    void SetUp() override {
        ASSERT_TRUE(Open("Harlem", [](PlayerDataManager& player) {
            player.Data().GameState = static_cast<int32_t>(GameState::ExploreHarlem);
            player.SetLocationState("Studio12", 1);
        }));
        E().Seconds(0.5f);
    }
};

TEST_F(DrawnBannerTest, TheBannerFillsItselfOnceThePlaceIsReady) {
    EXPECT_EQ(X(), NotificationController::xShow);
    EXPECT_NE(N().content->text.find("(1/4)"), std::string::npos) << N().content->text;
    Shot("banner_checklist");
}

TEST_F(BannerTest, ExploreStepCountsVisitedPlacesAndStrikesThemThrough) {
    Player().Data().GameState = static_cast<int32_t>(GameState::ExploreHarlem);
    Player().SetLocationState("StreetMarket", 1);
    Player().SetLocationState("Studio12", 2);  // any state past Unvisited counts
    N().RefreshNotification();
    E().Seconds(0.5f);
    const auto* entry = N().GetNotificationState(GameState::ExploreHarlem);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(N().content->text, entry->Message + " (2/4)");
    EXPECT_EQ(X(), NotificationController::xShow);
    EXPECT_TRUE(N().rootSub->activeInHierarchy());
    const std::vector<std::string> places{"UptownCafe", "RooftopGym", "StreetMarket", "Studio12"};
    ASSERT_EQ(N().otherLocations.size(), places.size());
    for (size_t i = 0; i < places.size(); ++i) {
        const bool done = places[i] == "StreetMarket" || places[i] == "Studio12";
        const auto& label = *N().labelMissions[i];
        EXPECT_EQ(N().otherLocations[i]->Id, places[i]);
        const std::string name = N().otherLocations[i]->DisplayName;
        EXPECT_EQ(label.text, done ? "● <s>" + name + "</s>" : "● " + name) << places[i];
        EXPECT_EQ(label.color, done ? N().colorDone : engine::Color::White()) << places[i];
    }
}

TEST_F(BannerTest, AShowRightAfterAHideStaysShownWithBothRows) {
    Player().Data().GameState = static_cast<int32_t>(GameState::TeleportHarlem);
    N().RefreshNotification();
    E().Seconds(0.5f);
    N().HideNotification();
    E().Frames(3);
    N().ShowTaskNotification("Photo shoot in progress", "", 0.2f, 0);
    E().Seconds(0.6f);  // the hide's completion would have emptied both rows by now
    EXPECT_EQ(X(), NotificationController::xShow);
    EXPECT_TRUE(N().rootNotif1->activeSelf());
    N().HideNotification();
    E().Seconds(0.5f);
    EXPECT_EQ(X(), NotificationController::xHide);
    EXPECT_FALSE(N().rootNotif0->activeSelf());
    EXPECT_FALSE(N().rootNotif1->activeSelf());

    // A step without a message leaves the banner as it was; a saved task with no asset is
    // skipped rather than shown empty.
    Player().Data().GameState = static_cast<int32_t>(GameState::Intro);
    Player().Data().CurrentTask = {"no_such_task", "2026-12-26T10:00:00.0000000+01:00"};
    N().RefreshNotification();
    E().Seconds(0.5f);
    EXPECT_EQ(X(), NotificationController::xHide);
    Player().Data().CurrentTask = {};
}

// Each row draws the picture its message or its task names; a row shown without a name keeps it.
TEST_F(DrawnBannerTest, EachRowDrawsTheIconItsMessageOrTaskNames) {
    using engine::render::SpriteRegistry;
    for (GameState step :
         {GameState::TeleportHarlem, GameState::ExploreHarlem, GameState::GoLive, GameState::GoToQueen}) {
        const auto* entry = N().GetNotificationState(step);
        ASSERT_NE(entry, nullptr);
        N().ShowTutorialNotification(step, 0);
        const auto* icon = SpriteRegistry::Find(entry->Icon);
        ASSERT_NE(icon, nullptr) << entry->Icon;
        EXPECT_EQ(N().logo->sprite, icon) << entry->Icon;
        EXPECT_EQ(N().logo->color, engine::Color::White()) << "drawn as authored, untinted";
    }
    const auto task = Tasks().GetTaskById("studio_recording");
    ASSERT_TRUE(task);
    N().ShowTaskNotification(task->DisplayName, task->Icon, 0.2f, 0);
    EXPECT_EQ(N().logoTask->sprite, SpriteRegistry::Find(task->Icon));
    ASSERT_NE(N().logoTask->sprite, nullptr);
    const auto* story = N().logo->sprite;
    N().ShowNotification("Tap mirror to change hair", "", 0.2f, 0);
    EXPECT_EQ(N().logo->sprite, story);
    E().Seconds(0.5f);
    Shot("banner_icons");
}

TEST_F(BannerTest, TappingTheBannerOpensTheRunningTaskPanel) {
    auto clicks = Record<NotificationClick>();
    N().ShowTaskNotification("Photo shoot", "", 0.2f, 0);
    E().Seconds(0.5f);
    ASSERT_TRUE(Tap("Row1"));  // the task row
    EXPECT_EQ(clicks->size(), 1u);
}

}  // namespace
}  // namespace places_support
