// The window path through SDL's offscreen video driver (built into SDL, no display needed):
// an unchanged frame is not shown again, a changed one is, and what it shows is the frame.
#include "engine/render/backend/WindowBackend.h"

#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

namespace {

using namespace engine;
using namespace engine::render;
using engine::render::testing::Label;
using engine::render::testing::Shape;

class WindowBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        try {
            window = std::make_unique<WindowBackend>(120, 80, "test");
        } catch (const std::exception& e) {
            GTEST_SKIP() << "SDL has no offscreen video driver here: " << e.what();
        }
    }
    void TearDown() override {
        window.reset();
        unsetenv("SDL_VIDEODRIVER");
    }
    std::unique_ptr<WindowBackend> window;
};

TEST_F(WindowBackendTest, ShowsAFrameOnlyWhenItChanged) {
    const Color clear{0.1f, 0.1f, 0.2f, 1};
    const std::string title = "Ready";
    DrawList list;
    list.Add(Shape(ShapeKind::RoundedRect, 10, 10, 60, 30, Color{1, 1, 1, 0.3f}));
    list.Add(Label(title, 10, 10, 60, 30, 14));
    window->Render(list, clear);
    EXPECT_EQ(window->Presents(), 1u);
    for (int i = 0; i < 5; ++i) window->Render(list, clear);
    EXPECT_EQ(window->Presents(), 1u);  // nothing changed: nothing drawn, sent or shown

    DrawCommand badge = Shape(ShapeKind::Circle, 80, 40, 20, 20, Color{1, 0.5f, 0, 1});
    list.Add(badge);
    window->Render(list, clear);
    EXPECT_EQ(window->Presents(), 2u);

    SoftwareRasterizer whole(120, 80);
    whole.Render(list, clear);
    EXPECT_EQ(*window->Pixels(), whole.Pixels());
}

}  // namespace
