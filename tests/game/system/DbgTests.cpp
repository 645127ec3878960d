// The log front without an overlay, and with one that has gone.
#include "game/core/services/DBG.h"
#include "game/core/services/DebugHUD.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using namespace Tessarin::Corvantine::Core::Services;
using testing_support::TestEngine;

TEST(DbgTest, WithoutAnOverlayEachLevelIsOnePlatformLine) {
    TestEngine eng;
    // The overlay reference is static and outlives a single test, so it is cleared here instead of
    // being assumed empty.
    DBG::Dgb.Reset();
    engine::LogCapture capture;
    DBG::Log("hello");
    DBG::Warning("careful");
    DBG::Error("broken");
    DBG::Stat("Key", "value");
    // Without an overlay, Stat, the shape calls and the text label leave no trace: eight calls are
    // made, but the log must hold three lines.
    DBG::DrawLine({0, 0, 0}, {1, 1, 0}, engine::Color::White());
    DBG::DrawCircle({0, 0, 0}, 1, engine::Color::White(), 8);
    DBG::DrawSquare({0, 0, 0}, 1, engine::Color::White());
    DBG::DebugText({0, 0, 0}, "label");
    ASSERT_EQ(capture.Lines().size(), 3u);
    EXPECT_EQ(capture.Lines()[0].level, engine::LogLevel::Info);
    EXPECT_EQ(capture.Lines()[0].text, "hello");
    EXPECT_EQ(capture.Lines()[1].level, engine::LogLevel::Warning);
    EXPECT_EQ(capture.Lines()[2].level, engine::LogLevel::Error);
}

TEST(DbgTest, ADestroyedOverlayCountsAsNotRegistered) {
    TestEngine eng;
    auto& hud = eng->Scenes().PersistentScene().CreateObject("HUD").AddComponent<DebugHUD>();
    DBG::Dgb = &hud;
    EXPECT_TRUE(DBG::HasOverlay());
    eng->Destroy(hud.gameObject());
    // Dgb is not reset by hand. HasOverlay must notice by itself that the object behind the
    // reference was destroyed.
    EXPECT_FALSE(DBG::HasOverlay());
    engine::LogCapture capture;
    // With the overlay gone, the message still has to reach the platform log, exactly once.
    DBG::Log("after");
    EXPECT_EQ(capture.Count("after"), 1u);
}

}  // namespace
