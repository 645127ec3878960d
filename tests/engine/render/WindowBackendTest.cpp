// The window path through SDL's offscreen video driver (built into SDL, no display needed):
// an unchanged frame is not shown again, a changed one is, and what it shows is the frame.
#include "engine/render/backend/WindowBackend.h"

#include "RenderTestSupport.h"
#include "engine/render/backend/PngWriter.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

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
    static SDL_Window* Shown() {
        SDL_Window* shown = nullptr;
        for (Uint32 id = 1; id < 1000 && !shown; ++id) shown = SDL_GetWindowFromID(id);
        return shown;
    }
    // What the window's surface holds, row by row, in our pixel order.
    static std::vector<uint32_t> OnSurface(SDL_Surface& surface) {
        std::vector<uint32_t> rows(static_cast<size_t>(surface.w) * surface.h);
        for (int y = 0; y < surface.h; ++y)
            std::memcpy(rows.data() + static_cast<size_t>(y) * surface.w,
                        static_cast<const uint8_t*>(surface.pixels) + static_cast<ptrdiff_t>(y) * surface.pitch,
                        static_cast<size_t>(surface.w) * 4);
        return rows;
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
    EXPECT_EQ(window->Pixels(), whole.Pixels());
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
    SDL_Window* shown = Shown();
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

// The frame is drawn straight into the surface, which keeps last frame's pixels for the next
// partial redraw; a new surface (resized, or dropped and made again at the same size) is drawn
// whole. Each step must leave the surface, Pixels() and a screenshot equal to a whole redraw.
TEST_F(WindowBackendTest, FramesDrawnIntoTheSurfaceMatchAWholeRedraw) {
    SDL_Window* shown = Shown();
    ASSERT_NE(shown, nullptr);
    const Color clear{0.2f, 0.1f, 0.1f, 1};
    const std::string title = "Surface";
    const auto frame = [&](float x) {
        DrawList list;
        list.Add(Shape(ShapeKind::Gradient, 0, 0, 200, 200, Color{0.1f, 0.3f, 0.5f, 1}));
        list.Add(Shape(ShapeKind::Circle, x, 20, 30, 30, Color{1, 0.5f, 0, 0.8f}));
        list.Add(Label(title, 10, 50, 80, 20, 14));
        return list;
    };
    const struct {
        const char* what;
        int width, height;  // the window's size before the frame; 0: unchanged
        bool dropSurface;   // resized away and back before the events are read
        float x;
    } steps[] = {
        {"first frame", 0, 0, false, 10},        {"circle moved", 0, 0, false, 40}, {"unchanged", 0, 0, false, 40},
        {"resized", 160, 100, false, 40},        {"moved after", 0, 0, false, 70},  {"dropped", 0, 0, true, 70},
        {"moved after a drop", 0, 0, false, 20},
    };
    const auto folder = engine::render::testing::FreshTempFolder("window-surface");
    for (const auto& step : steps) {
        SDL_Surface* before = SDL_GetWindowSurface(shown);
        ASSERT_NE(before, nullptr);
        if (step.width) SDL_SetWindowSize(shown, step.width, step.height);
        if (step.dropSurface) {
            SDL_SetWindowSize(shown, window->Width() + 1, window->Height());
            SDL_SetWindowSize(shown, window->Width(), window->Height());
            // The dropped surface's place holds stale pixels: a frame drawn in part would keep them.
            std::memset(before->pixels, 0x5A, static_cast<size_t>(before->pitch) * before->h);
        }
        std::vector<PlatformEvent> events;
        window->PollEvents(events);
        const DrawList list = frame(step.x);
        window->Render(list, clear);

        SoftwareRasterizer whole(window->Width(), window->Height());
        whole.Render(list, clear);
        SDL_Surface* surface = SDL_GetWindowSurface(shown);
        ASSERT_NE(surface, nullptr) << step.what;
        ASSERT_EQ(surface->w, whole.Width()) << step.what;
        ASSERT_EQ(surface->pitch, surface->w * 4) << step.what;
        EXPECT_EQ(window->Pixels().data(), surface->pixels) << step.what << ": drawn into the surface";
        EXPECT_TRUE(OnSurface(*surface) == whole.Pixels().Copy()) << step.what << ": the surface";
        EXPECT_EQ(window->Pixels(), whole.Pixels()) << step.what << ": Pixels()";
        const auto shot = folder / "window.png";
        const auto expected = folder / "whole.png";
        ASSERT_TRUE(window->SaveScreenshot(shot));
        ASSERT_TRUE(PngWriter::Save(whole.Pixels(), whole.Width(), whole.Height(), expected));
        const auto bytes = [](const std::filesystem::path& f) {
            std::ifstream in(f, std::ios::binary);
            return std::vector<char>(std::istreambuf_iterator<char>(in), {});
        };
        EXPECT_TRUE(bytes(shot) == bytes(expected)) << step.what << ": the screenshot";
    }
}

}  // namespace
