// Drawing benchmarks at 540 x 960. Each prints its floor measured in the same run: a full redraw
// of the busiest screen (the live show at its peak) against the fastest plain fill of the same
// pixel buffer (goal: at most 12x), and on the title, the district and an idle place the window path
// (draw, upload, present through SDL's offscreen video driver) against a full redraw and the same
// window path with nothing drawn.
#include "bench/BenchSupport.h"
#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawList.h"
#include "engine/render/FrameRenderer.h"
#include "engine/render/backend/PixelRuns.h"
#include "engine/render/backend/SoftwareRasterizer.h"

#include <SDL.h>
#include <benchmark/benchmark.h>
#if CORVANTINE_HAVE_CAIRO
#include <cairo.h>
#endif

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using engine::render::BackendKind;
using engine::render::SoftwareRasterizer;
using Clock = std::chrono::steady_clock;

constexpr double kFrameMs = 1000.0 / 60;

engine::Color ClearColorOf(engine::Engine& eng) {
    if (auto* cam = engine::render::Camera::Main(eng)) return cam->backgroundColor;
    return {0, 0, 0, 1};
}

// Microseconds per call of f, the fastest of a few rounds (the floor is a best case too).
template <class F>
double MicrosPerCall(F&& f, int calls = 20) {
    const auto begin = Clock::now();
    for (int i = 0; i < calls; ++i) f();
    const std::chrono::duration<double, std::micro> spent = Clock::now() - begin;
    return spent.count() / calls;
}

// Ours and its floor timed in alternating rounds, so a busy machine slows both alike;
// the fastest round of each counts.
template <class Ours, class Floor>
std::pair<double, double> PairedMicros(Ours&& ours, Floor&& floor, int rounds = 40) {
    double bestOurs = 1e30, bestFloor = 1e30;
    for (int r = 0; r < rounds; ++r) {
        bestFloor = std::min(bestFloor, MicrosPerCall(floor, 10));
        bestOurs = std::min(bestOurs, MicrosPerCall(ours, 10));
    }
    return {bestOurs, bestFloor};
}

// The floor: one fill of the same pixel buffer, the fastest this machine does. The vector fill
// (eight pixels a store where the processor has AVX2) and std::fill (one a step at -O2) are both
// timed, and the faster counts, so the floor is the machine's limit rather than the compiler's.
struct PlainFill {
    std::vector<uint32_t> buffer;
    uint32_t value = 0xFF201A2Eu;
    bool scalar = false;
    PlainFill(int width, int height, bool scalarLoop = false)
        : buffer(static_cast<size_t>(width) * height), scalar(scalarLoop) {}
    void operator()() {
        if (scalar) std::fill(buffer.begin(), buffer.end(), value++);
        else engine::render::pixel::FillRun(buffer.data(), static_cast<int>(buffer.size()), value++);
        benchmark::DoNotOptimize(buffer.data());
        benchmark::ClobberMemory();
    }
};

// Microseconds of the fastest fill of a width x height buffer, and of the scalar one.
std::pair<double, double> FillFloorMicros(int width, int height) {
    PlainFill vector(width, height), scalar(width, height, true);
    const auto [v, s] = PairedMicros(vector, scalar);
    return {std::min(v, s), s};
}

#if CORVANTINE_HAVE_CAIRO
// The peer: the same draw list through cairo's image surface (anti-aliased, source-over, the same
// transforms, clips and partial fills). Labels are left out of both sides: cairo has no layout
// of ours to compare.
class CairoPeer {
public:
    CairoPeer(int width, int height)
        : surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)), cr(cairo_create(surface)) {}
    ~CairoPeer() {
        cairo_destroy(cr);
        cairo_surface_destroy(surface);
    }
    CairoPeer(const CairoPeer&) = delete;
    CairoPeer& operator=(const CairoPeer&) = delete;

    void Draw(const engine::render::DrawList& list, engine::Color clear) {
        cairo_identity_matrix(cr);
        cairo_reset_clip(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        cairo_set_source_rgba(cr, clear.r, clear.g, clear.b, clear.a);
        cairo_paint(cr);
        cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
        for (const auto& cmd : list.Commands())
            if (cmd.kind != engine::render::ShapeKind::Text) Shape(cmd);
        cairo_surface_flush(surface);
    }

private:
    void Shape(const engine::render::DrawCommand& cmd) {
        using engine::render::FillMethod;
        using engine::render::ShapeKind;
        cairo_save(cr);
        if (cmd.clip.w > 0) {
            cairo_rectangle(cr, cmd.clip.x, cmd.clip.y, cmd.clip.w, cmd.clip.h);
            cairo_clip(cr);
        }
        const engine::Affine2& f = cmd.toScreen;
        cairo_matrix_t m;
        cairo_matrix_init(&m, f.a, f.b, f.c, f.d, f.tx, f.ty);
        cairo_transform(cr, &m);
        const double w = cmd.size.x, h = cmd.size.y;
        const double amount = std::clamp(static_cast<double>(cmd.fillAmount), 0.0, 1.0);
        if (cmd.fill == FillMethod::Horizontal && amount < 1) {
            cairo_rectangle(cr, 0, 0, w * amount, h);
            cairo_clip(cr);
        } else if (cmd.fill == FillMethod::Vertical && amount < 1) {
            cairo_rectangle(cr, 0, h * (1 - amount), w, h * amount);
            cairo_clip(cr);
        } else if (cmd.fill == FillMethod::Radial360 && amount < 1) {
            cairo_move_to(cr, w / 2, h / 2);
            cairo_arc(cr, w / 2, h / 2, std::max(w, h), -M_PI / 2, -M_PI / 2 + amount * 2 * M_PI);
            cairo_close_path(cr);
            cairo_clip(cr);
        }
        switch (cmd.kind) {
            case ShapeKind::Rect:
            case ShapeKind::Gradient: cairo_rectangle(cr, 0, 0, w, h); break;
            case ShapeKind::RoundedRect: {
                const double r = std::clamp(static_cast<double>(cmd.radius), 0.0, std::min(w, h) / 2);
                cairo_new_sub_path(cr);
                cairo_arc(cr, w - r, r, r, -M_PI / 2, 0);
                cairo_arc(cr, w - r, h - r, r, 0, M_PI / 2);
                cairo_arc(cr, r, h - r, r, M_PI / 2, M_PI);
                cairo_arc(cr, r, r, r, M_PI, 3 * M_PI / 2);
                cairo_close_path(cr);
                break;
            }
            case ShapeKind::Circle:
                cairo_save(cr);
                cairo_translate(cr, w / 2, h / 2);
                cairo_scale(cr, w / 2, h / 2);
                cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
                cairo_restore(cr);
                break;
            case ShapeKind::Text: break;
        }
        cairo_pattern_t* gradient = nullptr;
        if (cmd.kind == ShapeKind::Gradient) {
            const bool across = cmd.gradient == engine::render::GradientDirection::LeftToRight;
            gradient = cairo_pattern_create_linear(0, 0, across ? w : 0, across ? 0 : h);
            cairo_pattern_add_color_stop_rgba(gradient, 0, cmd.color.r, cmd.color.g, cmd.color.b, cmd.color.a);
            cairo_pattern_add_color_stop_rgba(gradient, 1, cmd.color2.r, cmd.color2.g, cmd.color2.b, cmd.color2.a);
            cairo_set_source(cr, gradient);
        } else {
            cairo_set_source_rgba(cr, cmd.color.r, cmd.color.g, cmd.color.b, cmd.color.a);
        }
        cairo_fill(cr);
        if (gradient) cairo_pattern_destroy(gradient);
        cairo_restore(cr);
    }

    cairo_surface_t* surface;
    cairo_t* cr;
};
#endif

double FullRedrawMicros(const engine::render::DrawList& list, engine::Color clear, int width, int height) {
    SoftwareRasterizer raster(width, height);
    raster.Render(list, clear);  // labels laid out once, as on screen
    double best = 1e30;
    for (int r = 0; r < 5; ++r)
        best = std::min(best, MicrosPerCall([&] {
                            raster.Render(list, clear);
                            benchmark::ClobberMemory();
                        }));
    return best;
}

// A full redraw of the busiest screen, every command, from the cleared buffer up: the live show
// with ten targets and their rings, five comments, the counters and the player over the stage
// (twice the drawing of any place with its HUD and banner).
void BM_DrawBusiestScreenFull(benchmark::State& state) {
    bench::BootedGame game;
    engine::Engine& eng = game.Engine();
    if (!bench::StartBusiestLiveShow(eng)) {
        state.SkipWithError("the live show did not start");
        return;
    }
    const engine::render::DrawList list = eng.Renderer().LastList();  // labels point into the live scene
    const engine::Color clear = ClearColorOf(eng);
    const int w = eng.Config().width, h = eng.Config().height;
    SoftwareRasterizer raster(w, h);
    raster.Render(list, clear);
    for (auto _ : state) {
        raster.Render(list, clear);
        benchmark::ClobberMemory();
    }
    PlainFill fill(w, h);
    const auto [ours, vectorFill] = PairedMicros(
        [&] {
            raster.Render(list, clear);
            benchmark::ClobberMemory();
        },
        fill);
    const auto [floor, scalarFill] = FillFloorMicros(w, h);
    state.counters["commands"] = static_cast<double>(list.Commands().size());
    state.counters["floor_fill_us"] = std::min(floor, vectorFill);
    state.counters["scalar_fill_us"] = scalarFill;
    state.counters["x_fill"] = ours / std::min(floor, vectorFill);
    state.counters["goal_x"] = 12;
#if CORVANTINE_HAVE_CAIRO
    // The peer, on the same list without its labels, against ours on that list.
    engine::render::DrawList shapes;
    for (const auto& c : list.Commands())
        if (c.kind != engine::render::ShapeKind::Text) shapes.Add(c);
    raster.Render(shapes, clear);
    CairoPeer cairo(w, h);
    const auto [oursShapes, peer] = PairedMicros(
        [&] {
            raster.Render(shapes, clear);
            benchmark::ClobberMemory();
        },
        [&] { cairo.Draw(shapes, clear); }, 10);
    state.counters["shapes_us"] = oursShapes;
    state.counters["peer_cairo_us"] = peer;
    state.counters["cairo_x_ours"] = peer / oursShapes;
#endif
}
BENCHMARK(BM_DrawBusiestScreenFull)->Unit(benchmark::kMicrosecond);

// One frame of the idle animation redrawn where it changed, against the whole redraw: the two
// draw lists of consecutive frames are drawn in turn, each redrawing only what the other changed.
// The two changes come round every other frame, so ours writes them back after the first few:
// `drawn_us` is the same with that turned off (every change drawn).
void BM_DrawAnimatedFramePartial(benchmark::State& state) {
    bench::BootedGame game;
    engine::Engine& eng = game.Engine();
    const engine::Color clear = ClearColorOf(eng);
    eng.StepFrames(120);  // past the fade-in
    const engine::render::DrawList a = eng.Renderer().LastList();
    eng.Step();
    const engine::render::DrawList b = eng.Renderer().LastList();
    const int w = eng.Config().width, h = eng.Config().height;
    SoftwareRasterizer raster(w, h), drawing(w, h);
    drawing.KeepChanges(false);
    raster.Update(a, clear);
    drawing.Update(a, clear);
    double redrawn = 0;
    bool flip = false;
    for (auto _ : state) {
        flip = !flip;
        for (const auto& r : raster.Update(flip ? b : a, clear))
            redrawn += static_cast<double>(r.x1 - r.x0) * (r.y1 - r.y0);
        benchmark::ClobberMemory();
    }
    state.counters["redrawn_pct"] = redrawn / static_cast<double>(state.iterations()) / (w * h) * 100;
    state.counters["drawn_us"] = MicrosPerCall(
        [&] {
            flip = !flip;
            drawing.Update(flip ? b : a, clear);
            benchmark::ClobberMemory();
        },
        200);
    state.counters["floor_full_redraw_us"] = FullRedrawMicros(b, clear, w, h);
}
BENCHMARK(BM_DrawAnimatedFramePartial)->Unit(benchmark::kMicrosecond);

// The floor of a window's frame: the same window path with nothing drawn. A window of the same
// size on the same video driver polls its events and presents its unchanged surface (a renderer
// where the driver gives no surface) each frame, in % of a core at 60 frames a second
// (main-thread CPU). Under the offscreen driver a present costs what its copy costs, so this is
// what our frame would cost if drawing were free.
double BareLoopCorePct(int width, int height) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("floor", 0, 0, width, height, 0);
    if (!window) return 0;
    SDL_Renderer* renderer = nullptr;
    if (!SDL_GetWindowSurface(window)) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    constexpr int kFrames = 600;
    const double before = bench::ThreadCpuMillis();
    for (int i = 0; i < kFrames; ++i) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) {}
        if (renderer) SDL_RenderPresent(renderer);
        else SDL_UpdateWindowSurface(window);
        benchmark::ClobberMemory();
    }
    const double millis = (bench::ThreadCpuMillis() - before) / kFrames;
    if (renderer) SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    return millis / kFrameMs * 100;
}

// The window as it runs: SDL's offscreen video driver stands in for a display, so the upload and
// the present are the real calls. "unchanged": the scene with game time stopped (the player
// stands still; the overlay's figures stay); "changing": the player's idle animation runs, its
// frames a little uneven as a window's clock gives them (a tween never comes round to exactly
// the same values, while a posed loop does).
// Arguments: changing, width, height, and the scene (0 the title, 1 the district map, 2 the cafe
// as a player past its first task finds it: a place standing idle).
void BM_WindowFrame(benchmark::State& state) {
    const bool changing = state.range(0) != 0;
    const int width = static_cast<int>(state.range(1)), height = static_cast<int>(state.range(2));
    const bool district = state.range(3) == 1, cafe = state.range(3) == 2;
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    std::unique_ptr<bench::BootedGame> game;
    try {
        game = std::make_unique<bench::BootedGame>(BackendKind::Window, "Game", width, height);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    engine::Engine& eng = game->Engine();
    if (district) {
        if (!bench::OpenOnTitle(eng, "Harlem") || !bench::BootedGame::StepIntoScene(eng, "Harlem")) {
            state.SkipWithError("the district did not open");
            return;
        }
        eng.StepFrames(120);  // faded in, the HUD filled
    }
    if (cafe && !bench::OpenIdleCafe(eng)) {
        state.SkipWithError("the cafe did not open");
        return;
    }
    if (!changing) eng.Clock().timeScale = 0;
    eng.StepFrames(3);
    unsigned frame = 0;
    const auto step = [&] {  // 1/60 s, give or take 2%
        const int jitter = static_cast<int>(++frame * 7919 % 11) - 5;
        eng.Step(static_cast<float>(kFrameMs / 1000 * (1 + 0.004 * jitter)));
    };
    for (auto _ : state) step();
    double ours = 1e30;
    for (int r = 0; r < 3; ++r) ours = std::min(ours, MicrosPerCall(step, 60));
    const double full =
        FullRedrawMicros(eng.Renderer().LastList(), ClearColorOf(eng), eng.Backend().Width(), eng.Backend().Height());
    // How much of the screen a frame redraws, through the same damage tracking.
    SoftwareRasterizer side(eng.Backend().Width(), eng.Backend().Height());
    side.KeepChanges(false);  // what drawing the damage costs, not copying back a known change
    side.Update(eng.Renderer().LastList(), ClearColorOf(eng));
    double changedPixels = 0;
    constexpr int kSampleFrames = 60;
    double drawMicros = 0;
    for (int i = 0; i < kSampleFrames; ++i) {
        step();
        const auto begin = Clock::now();
        const auto& rects = side.Update(eng.Renderer().LastList(), ClearColorOf(eng));
        drawMicros += std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
        for (const auto& r : rects) changedPixels += static_cast<double>(r.x1 - r.x0) * (r.y1 - r.y0);
    }
    state.counters["draw_us"] = drawMicros / kSampleFrames;
    state.counters["redrawn_pct"] =
        changedPixels / kSampleFrames / (eng.Backend().Width() * eng.Backend().Height()) * 100;
    state.counters["floor_full_redraw_us"] = full;
    state.counters["core_pct_at_60hz"] = ours / 1000.0 / kFrameMs * 100;
    state.counters["floor_bare_loop_pct"] = BareLoopCorePct(eng.Backend().Width(), eng.Backend().Height());
    if (!changing) state.counters["goal_pct"] = 5;
    state.SetLabel(std::string(district ? "district, "
                               : cafe   ? "cafe, "
                                        : "title, ") +
                   (changing ? "changing" : "unchanged"));
}
BENCHMARK(BM_WindowFrame)
    ->Args({0, 540, 960, 0})
    ->Args({1, 540, 960, 0})
    ->Args({1, 1080, 1920, 0})
    ->Args({1, 540, 960, 1})
    ->Args({1, 1080, 1920, 1})
    ->Args({1, 540, 960, 2})
    ->Args({1, 1080, 1920, 2})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
