// The window path through SDL's offscreen video driver (built into SDL, no display needed):
// an unchanged frame is not shown again, a changed one is, and what it shows is the frame.
#include "engine/render/backend/WindowBackend.h"

#include "RenderTestSupport.h"

#include <SDL.h>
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

// The frame is drawn in the window surface's own order, so showing it copies rows; what the
// surface holds reads back as the colours drawn, whichever order it has.
TEST_F(WindowBackendTest, DrawsInTheWindowSurfacesChannelOrder) {
    SDL_PixelFormat* argb = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(argb, nullptr);
    EXPECT_EQ(SDL_MapRGBA(argb, 0x12, 0x34, 0x56, 0x78), pixel::Make(0x12, 0x34, 0x56, 0x78));
    SDL_FreeFormat(argb);

    DrawList list;
    list.Add(Shape(ShapeKind::Rect, 0, 0, 40, 80, Color{1, 0, 0, 1}));
    list.Add(Shape(ShapeKind::Rect, 40, 0, 40, 80, Color{0, 1, 0, 1}));
    list.Add(Shape(ShapeKind::Rect, 80, 0, 40, 80, Color{0, 0, 1, 1}));
    window->Render(list, Color{0, 0, 0, 1});
    SDL_Window* shown = nullptr;
    for (Uint32 id = 1; id < 1000 && !shown; ++id) shown = SDL_GetWindowFromID(id);
    ASSERT_NE(shown, nullptr);
    SDL_Surface* surface = SDL_GetWindowSurface(shown);
    ASSERT_NE(surface, nullptr);
    ASSERT_EQ(surface->format->BytesPerPixel, 4);
    const struct {
        int x;
        Uint8 r, g, b;
    } cases[] = {{20, 255, 0, 0}, {60, 0, 255, 0}, {100, 0, 0, 255}};
    for (const auto& c : cases) {
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + 40 * surface->pitch;
        Uint8 r = 0, g = 0, b = 0;
        SDL_GetRGB(reinterpret_cast<const Uint32*>(row)[c.x], surface->format, &r, &g, &b);
        EXPECT_EQ(r, c.r) << "column " << c.x;
        EXPECT_EQ(g, c.g) << "column " << c.x;
        EXPECT_EQ(b, c.b) << "column " << c.x;
    }
}

}  // namespace
