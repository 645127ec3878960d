/*
 * Defines the round icons of story steps and tasks from simple shapes instead of image files. Each
 * table entry pairs a sprite name with a motif function and a disc colour; DefineStorySprites puts
 * the disc down first, appends the motif's layers and registers the result under the name. Later
 * layers cover earlier ones, so the order inside a motif is part of the drawing. The sprites have
 * to be defined before anything looks them up by name.
 */
#include "game/scenes/StorySprites.h"

#include "engine/render/SpriteRegistry.h"

#include <utility>

namespace Tessarin::Corvantine::Scenes {

using engine::Color;
using engine::render::ShapeKind;
using engine::render::SpriteLayer;
using engine::render::SpriteRegistry;

namespace {

using Layers = std::vector<SpriteLayer>;
constexpr Color White{1, 1, 1, 1};

SpriteLayer Box(float x, float y, float w, float h, Color c, float radius = 0) {
    return {radius > 0 ? ShapeKind::RoundedRect : ShapeKind::Rect, {x, y, w, h}, c, c, radius};
}
SpriteLayer Dot(float x, float y, float w, float h, Color c) { return {ShapeKind::Circle, {x, y, w, h}, c, c}; }

// Each motif draws in white over the disc; `bg` cuts holes in it.
Layers House(Color bg) {
    // The roof is four bars, each wider than the last and all centred on 0.5. Each overlaps the
    // next by at least 0.01 (the first ends at 0.26, the second starts at 0.25), so no disc colour
    // shows between them.
    return {Box(0.44f, 0.18f, 0.12f, 0.08f, White), Box(0.36f, 0.25f, 0.28f, 0.08f, White),
            Box(0.28f, 0.32f, 0.44f, 0.08f, White), Box(0.22f, 0.39f, 0.56f, 0.09f, White, 0.3f),
            Box(0.28f, 0.46f, 0.44f, 0.32f, White), Box(0.44f, 0.58f, 0.12f, 0.20f, bg, 0.3f)};
}
Layers Phone(Color bg) {
    return {Box(0.32f, 0.16f, 0.36f, 0.68f, White, 0.2f), Box(0.37f, 0.24f, 0.26f, 0.44f, bg, 0.1f),
            Dot(0.46f, 0.71f, 0.08f, 0.08f, bg)};
}
Layers Cup(Color bg, bool heart, bool steam) {
    // The first two dots share a centre and make the handle's ring. The body comes after them
    // because the hole starts at 0.63 and the body ends at 0.64; in the other order the hole would
    // nick the cup.
    Layers l{Dot(0.58f, 0.40f, 0.22f, 0.24f, White), Dot(0.63f, 0.45f, 0.12f, 0.14f, bg),
             Box(0.22f, 0.36f, 0.42f, 0.36f, White, 0.35f), Box(0.18f, 0.74f, 0.54f, 0.06f, White, 0.5f)};
    if (heart) {
        // Two dots and a rounded box below them form the heart, cut out of the body in the disc's
        // colour, so it must follow the body.
        for (const SpriteLayer& s : {Dot(0.33f, 0.44f, 0.11f, 0.11f, bg), Dot(0.42f, 0.44f, 0.11f, 0.11f, bg),
                                     Box(0.36f, 0.49f, 0.14f, 0.10f, bg, 0.5f)})
            l.push_back(s);
    }
    if (steam) {
        // Three wisps end at 0.31, clear of the rim at 0.36.
        for (float x : {0.30f, 0.41f, 0.52f}) l.push_back(Box(x, 0.18f, 0.05f, 0.13f, White, 0.5f));
    }
    return l;
}
Layers Speech(Color bg) {
    // The tail starts at 0.60, inside the bubble that ends at 0.66, so the two join into one
    // shape.
    return {Box(0.18f, 0.24f, 0.64f, 0.42f, White, 0.35f), Box(0.28f, 0.60f, 0.12f, 0.18f, White, 0.3f),
            Dot(0.32f, 0.40f, 0.09f, 0.09f, bg), Dot(0.46f, 0.40f, 0.09f, 0.09f, bg),
            Dot(0.60f, 0.40f, 0.09f, 0.09f, bg)};
}
Layers Thought(Color bg) {
    return {Dot(0.20f, 0.20f, 0.60f, 0.42f, White), Dot(0.28f, 0.64f, 0.12f, 0.12f, White),
            Dot(0.20f, 0.78f, 0.07f, 0.07f, White), Dot(0.36f, 0.36f, 0.28f, 0.10f, bg)};
}
// The colour is unnamed because nothing is cut out here; the parameter stays so that the function
// fits the Motif type.
Layers Sparkle(Color) {
    return {Box(0.45f, 0.14f, 0.10f, 0.72f, White, 0.5f), Box(0.14f, 0.45f, 0.72f, 0.10f, White, 0.5f),
            Dot(0.32f, 0.32f, 0.36f, 0.36f, White)};
}
Layers Tap(Color bg) {
    // White, disc colour, white on one centre: a ring with a dot in it. Put the largest last and
    // it would hide the others.
    return {Dot(0.16f, 0.16f, 0.68f, 0.68f, White), Dot(0.24f, 0.24f, 0.52f, 0.52f, bg),
            Dot(0.36f, 0.36f, 0.28f, 0.28f, White)};
}
Layers Pin(Color bg) {
    return {Box(0.44f, 0.50f, 0.12f, 0.32f, White, 0.5f), Dot(0.26f, 0.14f, 0.48f, 0.48f, White),
            Dot(0.40f, 0.28f, 0.20f, 0.20f, bg)};
}
Layers Shirt(Color bg) {
    // The neckline dot reaches down to 0.31 while the body starts at 0.22, so it bites 0.09 into
    // the top edge.
    return {Box(0.14f, 0.24f, 0.24f, 0.20f, White, 0.25f), Box(0.62f, 0.24f, 0.24f, 0.20f, White, 0.25f),
            Box(0.30f, 0.22f, 0.40f, 0.56f, White, 0.15f), Dot(0.41f, 0.17f, 0.18f, 0.14f, bg)};
}
Layers Bag(Color bg) {
    // The body covers the ring from 0.34 down, which leaves only its upper arc as the handle.
    return {Dot(0.34f, 0.16f, 0.32f, 0.32f, White), Dot(0.40f, 0.22f, 0.20f, 0.22f, bg),
            Box(0.22f, 0.34f, 0.56f, 0.46f, White, 0.2f)};
}
Layers Comb(Color) {
    Layers l{Box(0.18f, 0.28f, 0.64f, 0.16f, White, 0.4f)};
    // The teeth start at 0.40, inside the spine that ends at 0.44. The last one spans 0.72 to
    // 0.77, short of the spine's end at 0.82.
    for (int i = 0; i < 6; ++i)
        l.push_back(Box(0.22f + static_cast<float>(i) * 0.10f, 0.40f, 0.05f, 0.30f, White, 0.5f));
    return l;
}
Layers Live(Color bg) {
    return {Box(0.14f, 0.30f, 0.72f, 0.40f, White, 0.3f), Dot(0.24f, 0.42f, 0.16f, 0.16f, bg),
            Box(0.46f, 0.44f, 0.30f, 0.12f, bg, 0.5f)};
}
Layers Wardrobe(Color bg) {
    // The slit and the two knobs mirror around 0.5, and the feet start at 0.82, exactly where the
    // cabinet ends.
    return {Box(0.24f, 0.16f, 0.52f, 0.66f, White, 0.1f), Box(0.49f, 0.20f, 0.02f, 0.58f, bg),
            Dot(0.41f, 0.46f, 0.06f, 0.06f, bg),          Dot(0.53f, 0.46f, 0.06f, 0.06f, bg),
            Box(0.28f, 0.82f, 0.06f, 0.04f, White),       Box(0.66f, 0.82f, 0.06f, 0.04f, White)};
}
Layers Heart(Color) {
    // The point is approximated by pieces of width 0.40, 0.24 and 0.12, all centred on 0.5 and
    // overlapping downwards.
    return {Dot(0.18f, 0.22f, 0.36f, 0.36f, White), Dot(0.46f, 0.22f, 0.36f, 0.36f, White),
            Box(0.30f, 0.40f, 0.40f, 0.22f, White, 0.3f), Box(0.38f, 0.56f, 0.24f, 0.16f, White, 0.5f),
            Dot(0.44f, 0.64f, 0.12f, 0.12f, White)};
}
Layers Profile(Color bg) {
    return {Box(0.14f, 0.24f, 0.72f, 0.52f, White, 0.15f), Dot(0.22f, 0.34f, 0.22f, 0.22f, bg),
            Box(0.20f, 0.58f, 0.26f, 0.10f, bg, 0.5f), Box(0.52f, 0.36f, 0.26f, 0.07f, bg, 0.5f),
            Box(0.52f, 0.50f, 0.20f, 0.07f, bg, 0.5f)};
}
Layers Plus(Color) {
    return {Box(0.42f, 0.18f, 0.16f, 0.64f, White, 0.4f), Box(0.18f, 0.42f, 0.64f, 0.16f, White, 0.4f)};
}
Layers Dumbbell(Color) {
    return {Box(0.26f, 0.46f, 0.48f, 0.08f, White), Box(0.16f, 0.30f, 0.12f, 0.40f, White, 0.3f),
            Box(0.72f, 0.30f, 0.12f, 0.40f, White, 0.3f), Box(0.10f, 0.38f, 0.08f, 0.24f, White, 0.3f),
            Box(0.82f, 0.38f, 0.08f, 0.24f, White, 0.3f)};
}
Layers Camera(Color bg) {
    // The lens is a hole with a smaller white dot on the same centre (0.50, 0.52).
    return {Box(0.16f, 0.30f, 0.68f, 0.46f, White, 0.15f), Box(0.30f, 0.22f, 0.20f, 0.10f, White, 0.3f),
            Dot(0.34f, 0.36f, 0.32f, 0.32f, bg), Dot(0.41f, 0.43f, 0.18f, 0.18f, White),
            Dot(0.70f, 0.36f, 0.07f, 0.07f, bg)};
}
Layers Note(Color) {
    return {Dot(0.20f, 0.58f, 0.24f, 0.20f, White), Box(0.38f, 0.20f, 0.07f, 0.48f, White),
            Dot(0.54f, 0.52f, 0.24f, 0.20f, White), Box(0.72f, 0.16f, 0.07f, 0.46f, White),
            Box(0.38f, 0.16f, 0.41f, 0.10f, White, 0.3f)};
}
Layers Chart(Color) {
    // All bars end at 0.78, so a new height needs a matching y: 0.56 + 0.22, 0.40 + 0.38, 0.22 +
    // 0.56.
    return {Box(0.20f, 0.56f, 0.14f, 0.22f, White, 0.2f), Box(0.43f, 0.40f, 0.14f, 0.38f, White, 0.2f),
            Box(0.66f, 0.22f, 0.14f, 0.56f, White, 0.2f)};
}
Layers Crown(Color) {
    return {Box(0.20f, 0.40f, 0.60f, 0.30f, White, 0.1f), Box(0.20f, 0.30f, 0.12f, 0.14f, White),
            Box(0.44f, 0.26f, 0.12f, 0.18f, White),       Box(0.68f, 0.30f, 0.12f, 0.14f, White),
            Dot(0.19f, 0.20f, 0.14f, 0.14f, White),       Dot(0.43f, 0.15f, 0.14f, 0.14f, White),
            Dot(0.67f, 0.20f, 0.14f, 0.14f, White),       Box(0.20f, 0.74f, 0.60f, 0.07f, White, 0.5f)};
}
Layers Bubbles(Color bg) {
    // Two bubbles are rings, each directly followed by its hole; the third stays solid.
    return {Dot(0.16f, 0.40f, 0.34f, 0.34f, White), Dot(0.22f, 0.46f, 0.22f, 0.22f, bg),
            Dot(0.48f, 0.20f, 0.30f, 0.30f, White), Dot(0.53f, 0.25f, 0.20f, 0.20f, bg),
            Dot(0.56f, 0.56f, 0.22f, 0.22f, White)};
}

using Motif = Layers (*)(Color);

// `disc` is used twice, as the background and as the colour of the motif's holes. The holes are
// painted rather than transparent, so the two must be equal for them to look cut out.
struct Icon {
    const char* name;
    Motif motif;
    Color disc;
};

constexpr Color Rose{0.93f, 0.36f, 0.60f, 1};
constexpr Color Violet{0.52f, 0.38f, 0.85f, 1};
constexpr Color Amber{0.96f, 0.62f, 0.20f, 1};
constexpr Color Teal{0.18f, 0.66f, 0.64f, 1};
constexpr Color Sky{0.27f, 0.56f, 0.92f, 1};
constexpr Color Coral{0.95f, 0.42f, 0.36f, 1};
constexpr Color Leaf{0.32f, 0.68f, 0.38f, 1};
constexpr Color Brown{0.62f, 0.42f, 0.28f, 1};

// Motif is a plain function pointer that takes only a colour, so these wrappers fix the two flags
// of Cup.
Layers LatteArt(Color bg) { return Cup(bg, true, false); }
Layers Coffee(Color bg) { return Cup(bg, false, true); }

// Names are the registry's lookup keys, so renaming one means changing whoever asks for it. Motifs
// may repeat under different names; Speech, for instance, appears on Amber, Rose and Coral.
const Icon Icons[] = {
    {"sprites/story/TeleportHarlem", House, Violet},
    {"sprites/story/Monolog", Thought, Violet},
    {"sprites/story/CheckPhone", Phone, Rose},
    {"sprites/story/VisitCafe", Coffee, Brown},
    {"sprites/story/MeetMaya", Speech, Amber},
    {"sprites/story/FirstLevelUp", Sparkle, Amber},
    {"sprites/story/FirstMinigame", Tap, Teal},
    {"sprites/story/ExploreHarlem", Pin, Coral},
    {"sprites/story/VisitBoutique", Shirt, Rose},
    {"sprites/story/MayaAndRival", Speech, Rose},
    {"sprites/story/BuyClothes", Bag, Rose},
    {"sprites/story/VisitSalon", Comb, Teal},
    {"sprites/story/GoLive", House, Coral},
    {"sprites/story/ChangeWardrobe", Wardrobe, Brown},
    {"sprites/story/LiveReady", Live, Coral},
    {"sprites/story/AfterLive", Heart, Rose},
    {"sprites/story/ProfileExplanation", Profile, Sky},
    {"sprites/story/ProfileExplanationEnd", Plus, Sky},
    {"sprites/story/TyBarnesTask", Dumbbell, Sky},
    {"sprites/story/KeiTask", Bag, Leaf},
    {"sprites/story/DeonTask", Camera, Violet},
    {"sprites/story/LanaTask", Note, Rose},
    {"sprites/story/Get10000Followers", Chart, Violet},
    {"sprites/story/DefeatRayFollowers", Chart, Coral},
    {"sprites/story/MeetRay", Speech, Coral},
    {"sprites/story/GoToQueen", Crown, Amber},
    {"sprites/story/CompleteTasks", Sparkle, Teal},
    {"sprites/tasks/apartment_morning_selfie", Camera, Rose},
    {"sprites/tasks/cafe_first_task", Coffee, Brown},
    {"sprites/tasks/cafe_latte_art", LatteArt, Brown},
    {"sprites/tasks/cafe_wipe_tables", Bubbles, Sky},
    {"sprites/tasks/gym_training", Dumbbell, Sky},
    {"sprites/tasks/market_fashion_haul", Bag, Leaf},
    {"sprites/tasks/studio_photo_shoot", Camera, Violet},
    {"sprites/tasks/studio_recording", Note, Rose},
};

}  // namespace

void DefineStorySprites() {
    // The initialiser of a function-local static runs once, even with several threads, so later
    // calls do nothing. Should it throw, the next call starts over from the first icon.
    static const bool defined = [] {
        for (const Icon& icon : Icons) {
            // The disc fills the whole unit square and goes in first; added after the motif, it
            // would cover it.
            Layers layers{Dot(0, 0, 1, 1, icon.disc)};
            for (SpriteLayer& l : icon.motif(icon.disc)) layers.push_back(l);
            SpriteRegistry::Define(icon.name, std::move(layers));
        }
        return true;
    }();
    (void)defined;
}

}  // namespace Tessarin::Corvantine::Scenes
