#pragma once
// Where a label's letters land on the screen, for tests that check no text runs out of its box
// or under another label, button or panel.
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UILayout.h"
#include "tests/support/ScreenRects.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace testing_support {

// DejaVu Sans is at most this wide per character, in ems (digits 0.64, bold capitals ~0.76).
inline float EmWidth(bool bold) { return bold ? 0.74f : 0.66f; }

inline std::string PlainText(const std::string& rich) {
    std::string out;
    bool tag = false;
    for (char c : rich) {
        if (c == '<') tag = true;
        else if (c == '>') tag = false;
        else if (!tag) out += c;
    }
    return out;
}

struct ShownLabel {
    std::string name;
    engine::Rect ink;
};

// Every label on the given canvases: a label that does not fit its box is a failure; the rest
// come back with the rectangle their ink covers, in screen pixels.
inline std::vector<ShownLabel> CanvasLabels(TestEngine& eng, const std::vector<std::string>& canvases) {
    std::vector<ShownLabel> out;
    for (auto* canvas : eng->FindObjectsOfType<engine::ui::Canvas>()) {
        if (std::find(canvases.begin(), canvases.end(), canvas->gameObject().name()) == canvases.end()) continue;
        engine::ui::UILayout::Walk(*canvas, [&](const engine::ui::ElementInfo& e) {
            if (e.alpha <= 0.01f) return false;
            auto* t = e.object->GetComponent<engine::ui::Text>();
            if (!t || !t->enabled() || t->text.empty()) return true;
            const std::string text = PlainText(t->text);
            const float width = static_cast<float>(text.size()) * t->fontSize * EmWidth(t->bold);
            const int lines = t->wrap ? std::max(1, static_cast<int>(std::ceil(width / e.rect.w))) : 1;
            const float inkW = std::min(width, e.rect.w), inkH = static_cast<float>(lines) * t->fontSize * 1.17f;
            const std::string where = e.object->Parent()->name() + "/" + e.object->name() + " \"" + text + "\"";
            // A label that wraps must still fit its box in height; one that does not, in width.
            const float wide = t->wrap ? std::min(width, e.rect.w) : width;
            EXPECT_LE(wide, e.rect.w + 1) << where << " runs out of its box";
            EXPECT_LE(inkH, e.rect.h + 1) << where << " is taller than its box";
            const float x = t->align == engine::render::TextAlign::Left    ? 0
                            : t->align == engine::render::TextAlign::Right ? e.rect.w - inkW
                                                                           : (e.rect.w - inkW) / 2;
            const float y = (e.rect.h - inkH) / 2;
            const engine::Vec2 a = e.toScreen.Apply({x, y}), b = e.toScreen.Apply({x + inkW, y + inkH});
            out.push_back({where, {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)}});
            return true;
        });
    }
    return out;
}

// Fails for each pair of labels whose ink overlaps by more than a pixel.
inline void ExpectLabelsClear(TestEngine& eng, const std::string& screen, const std::vector<std::string>& canvases) {
    const auto labels = CanvasLabels(eng, canvases);
    EXPECT_FALSE(labels.empty()) << screen;
    for (size_t i = 0; i < labels.size(); ++i)
        for (size_t j = i + 1; j < labels.size(); ++j) {
            const auto& p = labels[i].ink;
            const auto& q = labels[j].ink;
            const bool overlap =
                p.x < q.x + q.w - 1 && q.x < p.x + p.w - 1 && p.y < q.y + q.h - 1 && q.y < p.y + p.h - 1;
            EXPECT_FALSE(overlap) << screen << ": " << labels[i].name << " overlaps " << labels[j].name;
        }
}

// The ink of a one-line world label through the main camera, in screen pixels.
inline bool WorldLabelInk(engine::Engine& e, const engine::render::WorldText& t, engine::Rect& out) {
    auto* cam = engine::render::Camera::Main(e);
    if (!cam || t.text.empty()) return false;
    const float width = static_cast<float>(PlainText(t.text).size()) * t.fontSize * EmWidth(t.bold);
    const float w = std::min(width, t.size.x), h = t.fontSize * 1.17f;
    const engine::Vec3 c = t.transform().Position();
    const engine::Vec2 a = cam->WorldToScreen({c.x - w / 2, c.y + h / 2, c.z});
    const engine::Vec2 b = cam->WorldToScreen({c.x + w / 2, c.y - h / 2, c.z});
    out = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    return true;
}

// The box of a world shape or label through the main camera, in screen pixels.
inline bool WorldBoxRect(engine::Engine& e, engine::GameObject& o, engine::Rect& out) {
    auto* cam = engine::render::Camera::Main(e);
    engine::Vec2 size{};
    if (auto* shape = o.GetComponent<engine::render::SpriteRenderer>()) size = shape->size;
    else if (auto* text = o.GetComponent<engine::render::WorldText>()) size = text->size;
    if (!cam || size.x <= 0) return false;
    const engine::Vec3 at = o.transform().Position();
    const engine::Vec2 a = cam->WorldToScreen({at.x - size.x / 2, at.y + size.y / 2, at.z});
    const engine::Vec2 b = cam->WorldToScreen({at.x + size.x / 2, at.y - size.y / 2, at.z});
    out = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    return true;
}

}  // namespace testing_support
