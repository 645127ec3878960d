// The randomizer's play lines go through the game's log front: the overlay's flags decide.
#include "engine/core/Log.h"
#include "game/core/data/so/DialogueRandomizer.h"
#include "game/core/services/DBG.h"
#include "game/core/services/DebugHUD.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using namespace Tessarin::Corvantine::Core;

// The pool holds a single dialogue, so every draw has to return it with index 0 and random number
// 0, whatever the shuffle does. That fixes the text of both log lines, and only the HUD's flags
// can change how often they appear.
TEST(RandomizerLogTest, PlayLinesFollowTheOverlaysShowLogsFlag) {
    testing_support::TestEngine eng;
    auto only = std::make_shared<Data::SO::Dialogue>();
    only->Id = "only";
    Data::SO::AssetRef<Data::SO::Dialogue> ref("only");
    ref.Link(only);
    Data::SO::DialogueRandomizer randomizer({ref});
    std::mt19937 random(1);
    randomizer.Shuffle(random);

    auto& hud = eng->Scenes().PersistentScene().CreateObject("HUD").AddComponent<Services::DebugHUD>();
    Services::DBG::Dgb = &hud;
    for (const bool showLogs : {false, true}) {
        hud.debugOptions = showLogs ? Services::DefaultDebugOptions : Services::DebugOptions::ShowStats;
        // A fresh capture for each pass keeps the counts apart: none with ShowStats alone, one of
        // each line with the default options.
        engine::LogCapture capture;
        EXPECT_EQ(randomizer.GetNextDialogue(), only);
        EXPECT_EQ(capture.Count("currentIndex = 0"), showLogs ? 1u : 0u);
        EXPECT_EQ(capture.Count("rand = 0"), showLogs ? 1u : 0u);
    }
    // Dgb outlives this test while the HUD belongs to the local engine, so it is cleared before
    // the engine goes.
    Services::DBG::Dgb.Reset();
}

}  // namespace
