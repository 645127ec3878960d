/*
 * Draws the backgrounds of the gym, the market and the studio out of plain shapes. A Draw function
 * is one pass over the kit from far to near, and what covers what is decided by the sorting order,
 * from -20 for the sky or wall up to the signs around -9. Board and Skyline are the shared pieces,
 * and they take a base order and use the one above it as well. Wide strips are 24 across, well
 * past the set's x -6 to 6, so their ends stay out of the way.
 */
#include "game/scenes/CityPlaceSets.h"

#include "game/scenes/PlaceKit.h"
#include "game/scenes/SceneKit.h"

#include <algorithm>
#include <string>

namespace Tessarin::Corvantine::Scenes {

using namespace engine;
using Palette::Cream;
using Palette::Gold;
using Palette::Ink;
using Palette::Pink;
using Palette::Wood;
using render::ShapeKind;

namespace {

constexpr Color Steel{0.62f, 0.64f, 0.70f, 1};
constexpr Color DarkSteel{0.30f, 0.31f, 0.36f, 1};
// The places' boards hang below where the story banner rests while an ad banner shows above.
constexpr float SignHeight = 1.35f;

void Board(PlaceKit& kit, const std::string& name, const std::string& text, Vec2 position, Vec2 size, Color board,
           Color ink, int order) {
    Shape(kit, name, position, size, board, order, ShapeKind::RoundedRect);
    // Long names get smaller letters so they stay on the board.
    const float fontSize = std::min(size.y * 0.5f, size.x / (static_cast<float>(text.size()) * 0.8f));
    Sign(kit, name + "Text", text, position, fontSize, ink).sortingOrder = order + 1;
}

// Far buildings against the sky, with a few lit windows.
void Skyline(PlaceKit& kit, Color tower, Color lit, int order) {
    // One height for each of the seven towers; the loop's count has to match this list.
    const float heights[] = {3.2f, 4.6f, 2.6f, 5.2f, 3.8f, 2.9f, 4.2f};
    for (int i = 0; i < 7; ++i) {
        const float x = -6 + i * 2.0f, h = heights[i];
        const std::string name = "Tower" + std::to_string(i);
        // Half the height is added to the centre so that all towers stand on y -1.5, whatever
        // their height. The sets draw something over that line: the parapet in the gym, the brick
        // wall in the market.
        Shape(kit, name, {x, -1.5f + h / 2}, {1.7f, h}, tower, order);
        // The three windows step down to the right, starting from a point that rises with the
        // tower: height 5.2 puts them at y 2.12, 1.62 and 1.12. In the market the wall reaches up
        // to y 0.3, so of the lowest tower's windows just the first shows.
        for (int w = 0; w < 3; ++w)
            Shape(kit, name + "Window" + std::to_string(w), {x - 0.4f + w * 0.4f, -1.0f + h * 0.6f - w * 0.5f},
                  {0.22f, 0.3f}, lit, order + 1);
    }
}

}  // namespace

void DrawGym(PlaceKit& kit) {
    Shape(kit, "Sky", {0, 1.5f}, {24, 9}, Color{0.36f, 0.56f, 0.86f, 1}, -20, ShapeKind::Gradient,
          Color{0.98f, 0.68f, 0.52f, 1});
    // Its lower edge is at y 1.4, level with the top of the 2.9 high tower at x 4, so it seems to
    // rest on that roof.
    Shape(kit, "Sun", {3.6f, 2.2f}, {1.6f, 1.6f}, Color{1, 0.88f, 0.55f, 1}, -19, ShapeKind::Circle);
    Skyline(kit, Color{0.42f, 0.36f, 0.56f, 1}, Palette::Sunlight, -18);
    // The water tower of the next roof.
    Shape(kit, "TowerTank", {-4.2f, 2.6f}, {1.4f, 1.6f}, Wood, -16, ShapeKind::RoundedRect);
    // The legs reach 0.1 up behind the tank and have the lower order, which leaves no gap between
    // the two.
    Shape(kit, "TowerLegs", {-4.2f, 1.2f}, {1.0f, 1.4f}, Color{0.30f, 0.22f, 0.18f, 1}, -17);
    // The roof: parapet and rubber floor.
    Shape(kit, "Parapet", {0, -1.7f}, {24, 0.6f}, Color{0.68f, 0.46f, 0.40f, 1}, -15);
    Shape(kit, "Floor", {0, -3.7f}, {24, 3.4f}, Color{0.34f, 0.36f, 0.42f, 1}, -14, ShapeKind::Gradient,
          Color{0.22f, 0.23f, 0.28f, 1});
    for (int i = 0; i < 6; ++i)
        Shape(kit, "Mat" + std::to_string(i), {-5 + i * 2.0f, -3.0f}, {1.7f, 0.5f}, Color{0.28f, 0.52f, 0.48f, 1}, -13,
              ShapeKind::RoundedRect);
    // Weight rack, bench and a punching bag.
    Shape(kit, "RackPostL", {-2.9f, -1.6f}, {0.15f, 2.6f}, DarkSteel, -12);
    Shape(kit, "RackPostR", {-1.1f, -1.6f}, {0.15f, 2.6f}, DarkSteel, -12);
    for (int i = 0; i < 3; ++i) {
        // Bars at y -2.3, -1.5 and -0.7 with plates of 0.5, 0.42 and 0.34, the largest at the
        // bottom. The plates sit almost on the posts and are drawn over them.
        const float y = -2.3f + i * 0.8f, w = 0.5f - i * 0.08f;
        Shape(kit, "Bar" + std::to_string(i), {-2.0f, y}, {2.1f, 0.08f}, Steel, -11);
        Shape(kit, "PlateL" + std::to_string(i), {-2.85f, y}, {w, w}, Ink, -10, ShapeKind::Circle);
        Shape(kit, "PlateR" + std::to_string(i), {-1.15f, y}, {w, w}, Ink, -10, ShapeKind::Circle);
    }
    Shape(kit, "Bench", {4.2f, -2.5f}, {1.8f, 0.3f}, Pink, -11, ShapeKind::RoundedRect);
    Shape(kit, "BenchLeg", {4.2f, -2.85f}, {0.2f, 0.5f}, DarkSteel, -12);
    Shape(kit, "BagChain", {-5.0f, 0.2f}, {0.06f, 1.0f}, Steel, -12);
    // The bag's top is at y -0.2 and the chain ends at -0.3 behind it, so the bag appears to hang
    // from the chain.
    Shape(kit, "Bag", {-5.0f, -1.0f}, {0.8f, 1.6f}, Color{0.78f, 0.22f, 0.25f, 1}, -11, ShapeKind::RoundedRect);
    Board(kit, "GymSign", "ROOFTOP GYM", {1.45f, SignHeight}, {2.5f, 0.6f}, Ink, Gold, -9);
}

void DrawMarket(PlaceKit& kit) {
    Shape(kit, "Sky", {0, 2.5f}, {24, 7}, Color{0.20f, 0.18f, 0.42f, 1}, -20, ShapeKind::Gradient,
          Color{0.62f, 0.38f, 0.56f, 1});
    Skyline(kit, Color{0.30f, 0.22f, 0.36f, 1}, Color{1, 0.82f, 0.45f, 1}, -18);
    // The brick wall behind the stalls and the pavement.
    Shape(kit, "Wall", {0, -1.0f}, {24, 2.6f}, Color{0.58f, 0.30f, 0.26f, 1}, -16);
    Shape(kit, "Street", {0, -3.8f}, {24, 3.2f}, Color{0.46f, 0.44f, 0.48f, 1}, -15, ShapeKind::Gradient,
          Color{0.30f, 0.28f, 0.32f, 1});
    // Hides the seam between the wall, which ends at y -2.3, and the street, which starts at -2.2;
    // it therefore needs an order above both.
    Shape(kit, "Kerb", {0, -2.25f}, {24, 0.15f}, Cream, -14);
    // String lights across the street.
    for (int i = 0; i < 14; ++i)
        Shape(kit, "Bulb" + std::to_string(i), {-6.2f + i * 0.95f, 1.9f - (i % 2) * 0.2f}, {0.22f, 0.22f},
              i % 3 == 0 ? Pink : Gold, -13, ShapeKind::Circle);
    // Three stalls with striped awnings.
    const Color awnings[] = {Pink, Palette::Azure, Palette::Fern};
    for (int s = 0; s < 3; ++s) {
        // Stalls at x -4.2, 0 and 4.2. The goods drawn further down use fixed positions that match
        // these, so they do not follow if the spacing changes.
        const float x = -4.2f + s * 4.2f;
        const std::string name = "Stall" + std::to_string(s);
        // Five stripes of 0.6 set 0.6 apart join into an awning 3.0 wide, the same as the counter.
        // Stripes 0, 2 and 4 take the stall's colour and the other two are cream.
        for (int k = 0; k < 5; ++k)
            Shape(kit, name + "Stripe" + std::to_string(k), {x - 1.2f + k * 0.6f, 0.6f}, {0.6f, 0.7f},
                  k % 2 ? Cream : awnings[s], -12);
        Shape(kit, name + "PoleL", {x - 1.4f, -0.8f}, {0.1f, 2.2f}, Ink, -12);
        Shape(kit, name + "PoleR", {x + 1.4f, -0.8f}, {0.1f, 2.2f}, Ink, -12);
        Shape(kit, name + "Counter", {x, -1.6f}, {3.0f, 0.9f}, Wood, -11);
    }
    // Clothes on a rack, crates of records and fruit.
    const Color shirts[] = {Gold, Pink, Palette::Azure, Cream, Palette::Fern};
    Shape(kit, "Rail", {0, -0.25f}, {2.6f, 0.06f}, Steel, -10);
    // The shirts hang from x -1.0 to 1.0 with gaps of 0.08 and end at y -1.0, just above the
    // middle stall's counter at -1.15. The count matches the colour list.
    for (int i = 0; i < 5; ++i)
        Shape(kit, "Shirt" + std::to_string(i), {-1.0f + i * 0.5f, -0.65f}, {0.42f, 0.7f}, shirts[i], -9,
              ShapeKind::RoundedRect);
    // Fruit for the left stall, dipping slightly below the counter's top edge and drawn in front
    // of it so that it seems to lie there.
    for (int i = 0; i < 4; ++i)
        Shape(kit, "Fruit" + std::to_string(i), {-4.9f + i * 0.45f, -1.05f}, {0.38f, 0.38f},
              i % 2 ? Color{0.95f, 0.55f, 0.2f, 1} : Color{0.85f, 0.2f, 0.25f, 1}, -10, ShapeKind::Circle);
    for (int i = 0; i < 3; ++i)
        Shape(kit, "Record" + std::to_string(i), {3.6f + i * 0.6f, -1.0f}, {0.5f, 0.5f}, Ink, -10, ShapeKind::Circle);
    Shape(kit, "Crate", {5.2f, -2.7f}, {1.0f, 0.8f}, Wood, -10);
    Board(kit, "MarketSign", "STREET MARKET", {1.5f, SignHeight}, {2.5f, 0.6f}, Cream, Ink, -9);
}

void DrawStudio(PlaceKit& kit) {
    Shape(kit, "Wall", {0, 1.0f}, {24, 9}, Color{0.16f, 0.14f, 0.22f, 1}, -20, ShapeKind::Gradient,
          Color{0.10f, 0.09f, 0.14f, 1});
    // Foam panels on the wall and the sign.
    for (int i = 0; i < 6; ++i)
        Shape(kit, "Panel" + std::to_string(i), {-5.4f + i * 2.16f, 2.8f}, {1.6f, 1.2f}, Color{0.24f, 0.20f, 0.32f, 1},
              -19, ShapeKind::RoundedRect);
    Board(kit, "StudioSign", "STUDIO 12", {1.45f, SignHeight}, {2.4f, 0.6f}, Palette::Night, Pink, -9);
    Shape(kit, "OnAir", {3.8f, 1.3f}, {1.2f, 0.45f}, Color{0.85f, 0.15f, 0.2f, 1}, -9, ShapeKind::RoundedRect);
    // The paper backdrop on Deon's side, with its sweep onto the floor.
    Shape(kit, "Backdrop", {-2.6f, -0.7f}, {3.6f, 4.0f}, Color{0.86f, 0.84f, 0.88f, 1}, -17);
    // Slightly wider than the paper and laid over its top edge at y 1.3, as if the paper came off
    // it.
    Shape(kit, "Roll", {-2.6f, 1.35f}, {3.9f, 0.25f}, DarkSteel, -16, ShapeKind::RoundedRect);
    Shape(kit, "Floor", {0, -3.8f}, {24, 3.2f}, Color{0.36f, 0.26f, 0.22f, 1}, -15, ShapeKind::Gradient,
          Color{0.22f, 0.16f, 0.14f, 1});
    // The floor, with its higher order, covers the lowest part of the backdrop; this strip goes
    // one order above the floor to bring the paper forward again.
    Shape(kit, "Sweep", {-2.6f, -2.8f}, {3.6f, 0.5f}, Color{0.78f, 0.76f, 0.80f, 1}, -14);
    // Two softboxes on stands.
    for (int i = 0; i < 2; ++i) {
        // One stand on either side of the backdrop, which spans x -4.4 to -0.8; the boxes reach
        // its sides without covering it.
        const float x = i ? -0.3f : -5.0f;
        const std::string name = "Softbox" + std::to_string(i);
        Shape(kit, name + "Stand", {x, -1.2f}, {0.08f, 2.8f}, Steel, -13);
        Shape(kit, name, {x, 0.4f}, {1.0f, 0.8f}, Cream, -12, ShapeKind::RoundedRect);
    }
    // Lana's side: the booth window, a microphone and a speaker.
    Shape(kit, "Booth", {3.4f, -0.3f}, {3.2f, 1.8f}, Color{0.30f, 0.44f, 0.62f, 1}, -17, ShapeKind::RoundedRect);
    // Smaller than the booth by 0.15 on each side and one order higher, so the darker shape behind
    // is left as a window frame.
    Shape(kit, "BoothGlow", {3.4f, -0.3f}, {2.9f, 1.5f}, Color{0.42f, 0.60f, 0.80f, 1}, -16, ShapeKind::RoundedRect);
    Shape(kit, "MicStand", {2.4f, -1.9f}, {0.07f, 1.8f}, Steel, -13);
    Shape(kit, "Mic", {2.4f, -0.9f}, {0.3f, 0.45f}, DarkSteel, -12, ShapeKind::RoundedRect);
    Shape(kit, "Speaker", {5.3f, -2.2f}, {0.9f, 1.5f}, Ink, -12, ShapeKind::RoundedRect);
    Shape(kit, "Cone", {5.3f, -2.4f}, {0.6f, 0.6f}, DarkSteel, -11, ShapeKind::Circle);
}

}  // namespace Tessarin::Corvantine::Scenes
