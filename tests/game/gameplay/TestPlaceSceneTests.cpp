// The test set as a player meets it: reachable from the landing screen, every authored
// reference the services index is there, and a way back.
#include "game/gameplay/components/ClickIndicator.h"
#include "game/gameplay/services/CameraController.h"
#include "game/gameplay/services/DialogueController.h"
#include "game/gameplay/services/NotificationController.h"
#include "game/gameplay/services/PlaceController.h"
#include "game/gameplay/services/PointerHandler.h"
#include "game/gameplay/services/TaskHandler.h"
#include "tests/game/gameplay/TestPlaceFixture.h"

namespace test_place {
namespace {

using namespace TC::Gameplay::Services;

TEST_F(DrawnTestPlace, OpensFromTheLandingScreenWithEveryPartWiredAndLeavesByTheDoor) {
    auto& dialogue = Service<DialogueController>();
    EXPECT_EQ(dialogue.boxes.size(), 2u);
    EXPECT_EQ(dialogue.choiceButtons.size(), 4u);
    EXPECT_EQ(Service<PlaceController>().Indicators().size(), 4u);  // three characters and the door
    EXPECT_EQ(Service<PlaceController>().Tasks().size(), 2u);
    EXPECT_TRUE(Service<PointerHandler>().Shown());  // Maya stands off to the right
    EXPECT_FALSE(Service<PointerHandler>().PointsLeft());
    Shot("test_place");

    // Back to the landing screen, which comes back to life.
    ASSERT_TRUE(Tap("HudBack"));
    ASSERT_TRUE(eng.Until([&] { return Place() == nullptr; }));
    ASSERT_TRUE(eng.Until([&] { return eng.Find("TaskButton") && eng.Find("TaskButton")->activeInHierarchy(); }));
}

}  // namespace
}  // namespace test_place
