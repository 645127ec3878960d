/*
 * Draws the live show's pictures from simple shapes and registers them under fixed names. Each
 * sprite is a list of layers painted in order, with boxes given as fractions of the sprite: x runs
 * from the left and y from the top. The numbered families for ranks and commenter pictures take
 * their suffix from the position in a colour table, so reordering a table changes which colour a
 * name stands for. Other code reaches the pictures by name only, so the definitions have to run
 * before the lookups.
 */
#include "game/scenes/LiveArt.h"

#include "engine/render/SpriteRegistry.h"
#include "game/scenes/SceneKit.h"

#include <array>
#include <string>

namespace Tessarin::Corvantine::Scenes {

using engine::Color;
using engine::Rect;
using engine::render::GradientDirection;
using engine::render::ShapeKind;
using engine::render::SpriteLayer;
using engine::render::SpriteRegistry;

namespace {

// The radius matters to the rounded shapes and stays 0 for the others. It is a fraction like the
// box, so 0.5 gives fully rounded ends.
SpriteLayer Layer(ShapeKind shape, Rect box, Color color, float radius = 0) {
    SpriteLayer l;
    l.shape = shape;
    l.box = box;
    l.color = color;
    l.radius = radius;
    return l;
}

// The layer's main colour serves as the top of the gradient and color2 as the bottom.
SpriteLayer Gradient(Rect box, Color top, Color bottom) {
    SpriteLayer l = Layer(ShapeKind::Gradient, box, top);
    l.color2 = bottom;
    l.gradient = GradientDirection::TopToBottom;
    return l;
}

// Scales the three colour channels and leaves alpha alone, so an opaque rim stays opaque. Nothing
// is clamped, which is fine for factors from 0 to 1: 0.55 at 0.6 gives 0.33.
Color Darker(Color c, float f) { return Color{c.r * f, c.g * f, c.b * f, c.a}; }

// One colour per rank, D to S+.
constexpr std::array<Color, 6> RankColors{{
    {0.55f, 0.55f, 0.60f, 1},
    {0.35f, 0.75f, 0.45f, 1},
    {0.30f, 0.60f, 0.95f, 1},
    {0.65f, 0.40f, 0.95f, 1},
    {1.00f, 0.78f, 0.25f, 1},
    {1.00f, 0.45f, 0.70f, 1},
}};

// Registers four sprites for each rank, with suffixes 0 to 5 in table order. Content that lists
// these names has to change along with them.
void DefineRanks() {
    for (size_t r = 0; r < RankColors.size(); ++r) {
        const Color c = RankColors[r];
        const std::string n = std::to_string(r);
        // The inner disc is inset by 0.08 on each side, which leaves the darker colour as a rim.
        // The pale ellipse near the top is a highlight.
        SpriteRegistry::Define("sprites/live/rank_" + n,
                               {Layer(ShapeKind::Circle, {0, 0, 1, 1}, Darker(c, 0.6f)),
                                Layer(ShapeKind::Circle, {0.08f, 0.08f, 0.84f, 0.84f}, c),
                                Layer(ShapeKind::Circle, {0.2f, 0.14f, 0.6f, 0.3f}, Palette::White25)});
        // The inset is 0.04 across and 0.1 down. On the 520 by 130 banner of the result panel that
        // makes a rim of about 21 units at the ends and 13 above and below.
        SpriteRegistry::Define("sprites/live/rank_text_" + n,
                               {Layer(ShapeKind::RoundedRect, {0, 0.15f, 1, 0.7f}, Darker(c, 0.7f), 0.5f),
                                Layer(ShapeKind::RoundedRect, {0.04f, 0.25f, 0.92f, 0.5f}, c, 0.5f)});
        // Two translucent discs overlap, so the glow is stronger in the middle: with ordinary
        // alpha blending the centre covers 1 - 0.82 * 0.72, about 0.41, against 0.18 at the edge.
        SpriteRegistry::Define("sprites/live/shine_base_" + n,
                               {Layer(ShapeKind::Circle, {0, 0, 1, 1}, c.WithAlpha(0.18f)),
                                Layer(ShapeKind::Circle, {0.15f, 0.15f, 0.7f, 0.7f}, c.WithAlpha(0.28f))});
        // No rank colour is used here, so the six front sprites look the same and differ only in
        // name.
        SpriteRegistry::Define("sprites/live/shine_front_" + n,
                               {Layer(ShapeKind::Rect, {0.47f, 0, 0.06f, 1}, Palette::White35),
                                Layer(ShapeKind::Rect, {0, 0.47f, 1, 0.06f}, Palette::White35),
                                Layer(ShapeKind::Circle, {0.3f, 0.3f, 0.4f, 0.4f}, Palette::White20)});
    }
}

// One stage's look. The name is the suffix of its sprite names, and the accent colours the lights.
struct Backdrop {
    const char* name;
    Color top, bottom, accent;
};

void DefineStages() {
    const Backdrop stages[] = {
        {"cafe", {0.55f, 0.36f, 0.25f, 1}, {0.25f, 0.15f, 0.12f, 1}, {1.0f, 0.85f, 0.6f, 1}},
        {"street", {0.35f, 0.40f, 0.55f, 1}, {0.12f, 0.12f, 0.20f, 1}, {0.95f, 0.45f, 0.35f, 1}},
        {"gym", {0.30f, 0.55f, 0.60f, 1}, {0.10f, 0.20f, 0.25f, 1}, {0.60f, 1.0f, 0.70f, 1}},
        {"concert", {0.30f, 0.12f, 0.45f, 1}, {0.05f, 0.02f, 0.10f, 1}, {1.0f, 0.40f, 0.90f, 1}},
    };
    for (const auto& s : stages) {
        // The explicit std::string is needed because two character pointers cannot be added. The
        // same base, with "_card" appended, names the small picture below.
        const std::string base = std::string("sprites/live/stage_") + s.name;
        // The backdrop: a wall, a floor and three lights, hung below the show's top bar.
        SpriteRegistry::Define(base, {Gradient({0, 0, 1, 0.72f}, s.top, s.bottom),
                                      Layer(ShapeKind::Rect, {0, 0.72f, 1, 0.28f}, Darker(s.bottom, 0.7f)),
                                      Layer(ShapeKind::Circle, {0.08f, 0.14f, 0.14f, 0.08f}, s.accent),
                                      Layer(ShapeKind::Circle, {0.43f, 0.13f, 0.14f, 0.08f}, s.accent),
                                      Layer(ShapeKind::Circle, {0.78f, 0.14f, 0.14f, 0.08f}, s.accent)});
        // The card version has a single large light and a lower floor line, at 0.8 instead of
        // 0.72, since it is seen at a much smaller size.
        SpriteRegistry::Define(base + "_card",
                               {Gradient({0, 0, 1, 1}, s.top, s.bottom),
                                Layer(ShapeKind::Circle, {0.3f, 0.2f, 0.4f, 0.28f}, s.accent.WithAlpha(0.8f)),
                                Layer(ShapeKind::Rect, {0, 0.8f, 1, 0.2f}, Darker(s.bottom, 0.6f))});
    }
}

// In the crosses, both bars are centred on 0.5, for example 0.44 + 0.12 / 2. The two invite marks
// share the same horizontal bar, so changing from add to remove drops the vertical stroke and
// turns the background grey.
void DefineMarks() {
    const Color grey{0.45f, 0.42f, 0.52f, 1};
    SpriteRegistry::Define("sprites/live/plus",
                           {Layer(ShapeKind::Circle, {0, 0, 1, 1}, Palette::White15),
                            Layer(ShapeKind::Rect, {0.44f, 0.25f, 0.12f, 0.5f}, Palette::White70),
                            Layer(ShapeKind::Rect, {0.25f, 0.44f, 0.5f, 0.12f}, Palette::White70)});
    SpriteRegistry::Define("sprites/live/tag_same",
                           {Layer(ShapeKind::Circle, {0, 0, 1, 1}, Color{0.35f, 0.85f, 0.5f, 1})});
    SpriteRegistry::Define("sprites/live/tag_not_same", {Layer(ShapeKind::Circle, {0, 0, 1, 1}, grey)});
    SpriteRegistry::Define("sprites/live/invite_add",
                           {Layer(ShapeKind::RoundedRect, {0, 0, 1, 1}, Palette::Pink, 0.3f),
                            Layer(ShapeKind::Rect, {0.45f, 0.25f, 0.1f, 0.5f}, Color::White()),
                            Layer(ShapeKind::Rect, {0.3f, 0.45f, 0.4f, 0.1f}, Color::White())});
    SpriteRegistry::Define("sprites/live/invite_remove",
                           {Layer(ShapeKind::RoundedRect, {0, 0, 1, 1}, grey, 0.3f),
                            Layer(ShapeKind::Rect, {0.3f, 0.45f, 0.4f, 0.1f}, Color::White())});
    // A heart made of three discs: two side by side that overlap between 0.45 and 0.55, and a
    // slightly larger one below that joins them.
    SpriteRegistry::Define("sprites/live/like", {Layer(ShapeKind::Circle, {0, 0.05f, 0.55f, 0.55f}, Palette::Pink),
                                                 Layer(ShapeKind::Circle, {0.45f, 0.05f, 0.55f, 0.55f}, Palette::Pink),
                                                 Layer(ShapeKind::Circle, {0.2f, 0.35f, 0.6f, 0.6f}, Palette::Pink)});
}

void DefinePictures() {
    constexpr std::array<Color, 6> tones{{
        {0.95f, 0.55f, 0.45f, 1},
        {0.45f, 0.70f, 0.95f, 1},
        {0.70f, 0.55f, 0.95f, 1},
        {0.50f, 0.85f, 0.60f, 1},
        {0.98f, 0.80f, 0.40f, 1},
        {0.95f, 0.45f, 0.75f, 1},
    }};
    for (size_t i = 0; i < tones.size(); ++i)
        SpriteRegistry::Define("sprites/live/profile_" + std::to_string(i),
                               {Layer(ShapeKind::Circle, {0, 0, 1, 1}, tones[i]),
                                Layer(ShapeKind::Circle, {0.3f, 0.18f, 0.4f, 0.4f}, Palette::White85),
                                Layer(ShapeKind::Circle, {0.15f, 0.62f, 0.7f, 0.5f}, Palette::White85)});
}

}  // namespace

// The four groups do not depend on each other, so their order is free. The scene builder calls
// this before its first sprite lookup.
void DefineLiveSprites() {
    DefineRanks();
    DefineStages();
    DefineMarks();
    DefinePictures();
}

}  // namespace Tessarin::Corvantine::Scenes
