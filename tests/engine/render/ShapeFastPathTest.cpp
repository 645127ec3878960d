// The rasterizer fills the inside of shapes as runs (radial timers too), works spans out once
// for upright shapes, skips what a corner's arc or an ellipse's edge cannot reach and treats the
// even part of partly covered rows as one run. Each of these must agree with the slow path: every pixel of the row's
// span evaluated on its own. Shapes sit at fractional places, upright and turned, opaque and translucent.
#include "engine/render/backend/ShapeSpans.h"
#include "engine/render/backend/SoftwareRasterizer.h"

#include "RenderTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

using namespace engine;
using namespace engine::render;
using engine::render::testing::Shape;

constexpr int kW = 160, kH = 120;
const Color kClear{0.1f, 0.12f, 0.2f, 1};

// The slow path: every pixel of every row's span through the coverage function.
template <class Coverage, class Fill>
void Reference(std::vector<uint32_t>& pixels, const DrawCommand& cmd, const Coverage& shape, const Fill& fill) {
    const spans::Mapping m = spans::MakeMapping(cmd);
    const spans::SolidShade shade{pixel::Pack(cmd.color)};
    for (int y = 0; y < kH; ++y) {
        const float rowX = m.ox + static_cast<float>(y) * m.yx, rowY = m.oy + static_cast<float>(y) * m.yy;
        const spans::Span span = spans::RowSpan(m, rowX, rowY, 0, kW - 1);
        if (span.x1 >= span.x0)
            spans::EdgePixels(pixels.data() + y * kW, span.x0, span.x1, rowX, rowY, m, shape, fill, shade);
    }
}

template <class Coverage>
void Reference(std::vector<uint32_t>& pixels, const DrawCommand& cmd, const Coverage& shape) {
    if (cmd.fill == FillMethod::Radial360 && cmd.fillAmount < 1) {
        const spans::Mapping m = spans::MakeMapping(cmd);
        return Reference(pixels, cmd, shape, coverage::FillRadial::Make(m.w, m.h, cmd.fillAmount));
    }
    Reference(pixels, cmd, shape, coverage::NoFill{});
}

void Slow(std::vector<uint32_t>& pixels, const DrawCommand& cmd) {
    const spans::Mapping m = spans::MakeMapping(cmd);
    switch (cmd.kind) {
        case ShapeKind::Rect: return Reference(pixels, cmd, coverage::Box{m.w, m.h});
        case ShapeKind::RoundedRect: {
            const float scale = std::min(m.w / cmd.size.x, m.h / cmd.size.y);
            const float r = std::clamp(cmd.radius * scale, 0.0f, std::min(m.w, m.h) * 0.5f);
            return Reference(pixels, cmd, coverage::Rounded{m.w, m.h, r});
        }
        case ShapeKind::Circle: {
            const float rx = m.w * 0.5f, ry = m.h * 0.5f;
            return Reference(pixels, cmd, coverage::Ellipse{rx, ry, 1 / (rx * rx), 1 / (ry * ry)});
        }
        default: FAIL() << "no slow path for this kind";
    }
}

TEST(ShapeFastPathTest, FastPathsMatchThePixelByPixelPath) {
    struct Case {
        const char* name;
        ShapeKind kind;
        float radius;
        float angle;
        float alpha;
        float radial = 1;  // a radial timer's part drawn
        float width = 97.3f;
    };
    const Case cases[] = {
        {"rect", ShapeKind::Rect, 0, 0, 1},
        {"translucent rect", ShapeKind::Rect, 0, 0, 0.35f},
        {"rounded", ShapeKind::RoundedRect, 14, 0, 1},
        {"translucent rounded", ShapeKind::RoundedRect, 9, 0, 0.1f},
        {"pill", ShapeKind::RoundedRect, 40, 0, 0.8f},
        {"turned rect", ShapeKind::Rect, 0, 0.011f, 1},
        {"turned rounded", ShapeKind::RoundedRect, 10, 0.3f, 0.6f},
        {"circle", ShapeKind::Circle, 0, 0, 0.9f},
        {"turned ellipse", ShapeKind::Circle, 0, 0.7f, 1},
        {"thin ellipse", ShapeKind::Circle, 0, 0, 0.7f, 1, 151.3f},
        {"small circle", ShapeKind::Circle, 0, 0, 1, 1, 3.1f},
        {"radial timer, a fifth", ShapeKind::Circle, 0, 0, 1, 0.2f},
        {"radial timer, past half", ShapeKind::Circle, 0, 0, 0.8f, 0.62f},
        {"radial timer, nearly whole", ShapeKind::Circle, 0, 0, 1, 0.97f},
        {"turned radial timer", ShapeKind::Circle, 0, 0.4f, 1, 0.45f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DrawCommand cmd = Shape(c.kind, 0, 0, c.width, 61.7f, Color{0.9f, 0.4f, 0.2f, c.alpha});
        cmd.radius = c.radius;
        cmd.fill = FillMethod::Radial360;
        cmd.fillAmount = c.radial;
        cmd.toScreen =
            Affine2::Translate(80.37f, 59.61f) * Affine2::Rotate(c.angle) * Affine2::Translate(-c.width / 2, -30.85f);
        SoftwareRasterizer fast(kW, kH);
        fast.Clear(kClear);
        fast.Draw(cmd);
        std::vector<uint32_t> slow(static_cast<size_t>(kW) * kH, pixel::Pack(kClear));
        Slow(slow, cmd);
        int worst = 0, differing = 0;
        for (size_t i = 0; i < slow.size(); ++i) {
            const uint32_t a = fast.Pixels()[i], b = slow[i];
            int d = 0;
            for (int shift = 0; shift < 32; shift += 8)
                d = std::max(d,
                             std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF)));
            worst = std::max(worst, d);
            differing += d > 0;
        }
        EXPECT_LE(worst, 1);       // rounding of the coverage at most
        EXPECT_LE(differing, 20);  // and rarely
    }
}

}  // namespace
