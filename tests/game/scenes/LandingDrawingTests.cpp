// The title screen as drawn offscreen: frame after frame the partly redrawn pixels equal a
// whole redraw of the same draw list, and two runs of the game draw the same bytes.
#include "engine/render/Camera.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/backend/SoftwareRasterizer.h"
#include "game/GameBoot.h"
#include "tests/support/Screenshots.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

using testing_support::DrawingOptions;
using testing_support::TestEngine;

void BootToLanding(TestEngine& eng) {
    Tessarin::Corvantine::Boot(*eng);
    ASSERT_TRUE(eng.Until([&] { return eng.Find("Game") != nullptr; }));
}

TEST(LandingDrawingTest, PartialRedrawsMatchWholeRedrawsFrameAfterFrame) {
    TestEngine eng(DrawingOptions());
    BootToLanding(eng);
    engine::render::SoftwareRasterizer whole(eng->Backend().Width(), eng->Backend().Height());
    for (int frame = 0; frame < 90; ++frame) {
        eng->Step();
        const auto* cam = engine::render::Camera::Main(*eng);
        ASSERT_NE(cam, nullptr);
        whole.Render(eng->Renderer().LastList(), cam->backgroundColor);
        ASSERT_EQ(eng->Backend().Pixels(), whole.Pixels()) << "frame " << frame;
    }
}

TEST(LandingDrawingTest, TwoRunsDrawTheSameFrame) {
    std::vector<uint32_t> first;
    for (int run = 0; run < 2; ++run) {
        TestEngine eng(DrawingOptions());
        BootToLanding(eng);
        eng.Frames(45);
        if (run == 0) first = eng->Backend().Pixels().Copy();
        else EXPECT_EQ(eng->Backend().Pixels(), first);
    }
}

}  // namespace
