// The player is told of failed saves once, until a save goes through again.
#include "engine/render/RichText.h"
#include "game/core/services/SaveNotice.h"
#include "tests/game/scenes/GameRun.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

namespace {

using Tessarin::Corvantine::Core::Services::SaveNotice;

// Boots the game, puts an obstacle in the way of the save and follows failed and successful saves
// through the text of the on-screen notice. The steps build on each other: the first notice has to
// time out before the second failure, because only then does an empty text prove that nothing new
// was shown.
TEST(SaveNoticeTest, ToldOnceWithTheCauseUntilASaveSucceedsThenToldAgain) {
    testing_support::TestEngine eng;
    ASSERT_TRUE(game_run::BootTo(eng));
    auto& player = game_run::Player();
    const auto inTheWay = testing_support::BlockSaves(eng.DataDir());

    EXPECT_FALSE(player.SaveData());
    ASSERT_TRUE(player.SaveProblem());
    EXPECT_NE(player.SaveProblem()->find("player.json.tmp"), std::string::npos) << *player.SaveProblem();
    EXPECT_EQ(game_run::SaveNoticeText(eng),
              engine::render::RichText::Escape(SaveNotice::Text(*player.SaveProblem(), false)));
    eng.Seconds(SaveNotice::ShowSeconds + 0.5f);
    EXPECT_EQ(game_run::SaveNoticeText(eng), "");
    EXPECT_FALSE(player.SaveData());
    EXPECT_EQ(game_run::SaveNoticeText(eng), "") << "told twice for the same trouble";

    // With the obstacle gone the next save succeeds, which clears the stored problem and lets the
    // failure further down be told again.
    std::filesystem::remove_all(inTheWay);
    player.Data().DisplayName = "Ava";
    EXPECT_TRUE(player.SaveData());
    EXPECT_FALSE(player.SaveProblem());
    EXPECT_EQ(game_run::SavedRecord(eng.DataDir()).DisplayName, "Ava");

    testing_support::BlockSaves(eng.DataDir());
    EXPECT_FALSE(player.SaveData());
    EXPECT_NE(game_run::SaveNoticeText(eng), "");
}

}  // namespace
