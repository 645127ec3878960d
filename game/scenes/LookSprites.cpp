/*
 * Turns skeleton attachments and colour tables into layered sprites and registers them under the
 * names the assets carry. For an item, ItemShapes finds each attachment's shape, Place puts it in
 * skeleton space through its slot's bone, and Fit scales the result into a unit square with y
 * pointing down. Swatches and badges are written directly in that square. DefineLookSprites runs
 * it all, and the registry itself records that the work is done.
 */
#include "game/scenes/LookSprites.h"

#include "engine/core/Resources.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/skeleton/Skeleton.h"
#include "game/core/data/InventoryType.h"
#include "game/core/data/so/wardrobe/ClothesDB.h"
#include "game/core/data/so/wardrobe/GameColors.h"
#include "game/scenes/PlayerAvatar.h"
#include "game/scenes/SceneData.h"

#include <algorithm>
#include <cmath>

namespace Tessarin::Corvantine::Scenes {

using engine::Color;
using engine::Rect;
using engine::Vec2;
using engine::render::ShapeKind;
using engine::render::SpriteLayer;
using engine::render::SpriteRegistry;
using engine::skeleton::ShapeAttachment;
using engine::skeleton::Skeleton;
using engine::skeleton::SkeletonData;
using engine::skeleton::SkinData;

namespace {

// Hair is drawn white and tinted by the avatar; its icons show a warm brown.
constexpr Color IconHair{0.42f, 0.27f, 0.18f, 1};
// Share of the icon's side kept empty at each edge, so the drawing gets at most 1 - 2 * 0.12 =
// 0.76 of it.
constexpr float IconMargin = 0.12f;

// Multiplies channel by channel, alpha included, so a white tint leaves a colour unchanged.
Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Looks in the given skin, then the default skin, then the remaining skins in their order, and
// returns the first match. An item whose shape exists in just one non-default skin therefore still
// gets an icon. The pointer refers into the skeleton data or the skin, so it must not outlive
// them.
const ShapeAttachment* FindShape(const SkeletonData& data, int slot, int name, const SkinData* skin = nullptr) {
    if (skin)
        if (const auto* s = skin->Find(slot, name)) return s;
    if (data.DefaultSkin() >= 0)
        if (const auto* s = data.Skins()[static_cast<size_t>(data.DefaultSkin())].Find(slot, name)) return s;
    for (const auto& skin : data.Skins())
        if (const auto* s = skin.Find(slot, name)) return s;
    return nullptr;
}

// A shape placed in skeleton space (y up): its centre and size, as the setup pose shows it.
struct Placed {
    // Index in the skeleton's slot list, which ItemShapes sorts by.
    int slot;  // draw order
    const ShapeAttachment* shape;
    Vec2 centre;
    Vec2 size;
};

void Place(const Skeleton& skeleton, int slot, const ShapeAttachment& shape, std::vector<Placed>& out) {
    const auto& world = skeleton.Slots()[static_cast<size_t>(slot)].GetBone().WorldTransform();
    // The lengths of the two axis pairs give the bone's scale without its rotation. The centre
    // follows the full transform, but the box stays upright.
    const Vec2 scale{std::hypot(world.a, world.b), std::hypot(world.c, world.d)};
    const Vec2 size{shape.size.x * scale.x, shape.size.y * scale.y};
    // A shape scaled to nothing would add an invisible layer and could still stretch the bounds in
    // Fit.
    if (size.x <= 0 || size.y <= 0) return;
    // A positive pairSpacing stands for two copies of the shape, spread around its offset before
    // the bone's transform: a spacing of 40 puts them at -20 and +20.
    const int copies = shape.pairSpacing > 0 ? 2 : 1;
    for (int i = 0; i < copies; ++i) {
        const float dx = copies == 2 ? (i == 0 ? -0.5f : 0.5f) * shape.pairSpacing : 0.0f;
        out.push_back({slot, &shape, world.Apply({shape.offset.x + dx, shape.offset.y}), size});
    }
}

// Finds the bounds of all shapes together and scales both axes by the same side, so proportions
// hold and the shorter direction is centred. A lone shape 76 wide and 38 high gives side 100 and
// the box {0.12, 0.31, 0.76, 0.38}.
std::vector<SpriteLayer> Fit(const std::vector<Placed>& shapes, Color tint) {
    float left = 1e9f, right = -1e9f, bottom = 1e9f, top = -1e9f;
    for (const auto& p : shapes) {
        left = std::min(left, p.centre.x - p.size.x / 2);
        right = std::max(right, p.centre.x + p.size.x / 2);
        bottom = std::min(bottom, p.centre.y - p.size.y / 2);
        top = std::max(top, p.centre.y + p.size.y / 2);
    }
    const float side = std::max(right - left, top - bottom) / (1 - 2 * IconMargin);
    const Vec2 middle{(left + right) / 2, (bottom + top) / 2};
    std::vector<SpriteLayer> layers;
    for (const auto& p : shapes) {
        SpriteLayer l;
        l.shape = p.shape->kind;
        // Skeleton y points up and box y points down, so the box starts from the shape's top edge
        // and the sign is flipped.
        l.box = {0.5f + (p.centre.x - p.size.x / 2 - middle.x) / side,
                 0.5f - (p.centre.y + p.size.y / 2 - middle.y) / side, p.size.x / side, p.size.y / side};
        l.color = Times(p.shape->color, tint);
        l.color2 = Times(p.shape->color2, tint);
        // The layer's radius is a fraction of the shape's shorter side: 10 on a 40 by 80 shape
        // becomes 0.25. The unscaled size is used because the radius is unscaled too, and the
        // floor prevents division by zero.
        l.radius = p.shape->radius / std::max(1e-4f, std::min(p.shape->size.x, p.shape->size.y));
        l.gradient = p.shape->direction;
        layers.push_back(l);
    }
    return layers;
}

// The item's shapes as the setup pose places them, in draw order; a skin's own shapes first.
std::vector<Placed> ItemShapes(const SkeletonData& data, const Skeleton& skeleton,
                               const Core::Data::SO::Wardrobe::ClothItem& item, const SkinData* skin) {
    std::vector<Placed> shapes;
    for (const auto& a : item.Attachments) {
        const int slot = data.FindSlot(a.Slot);
        // An attachment whose slot or name the skeleton lacks is skipped, and the rest of the item
        // is still drawn.
        if (slot < 0) continue;
        const int name = data.Slots()[static_cast<size_t>(slot)].FindAttachmentName(a.Attachment);
        if (const ShapeAttachment* s = name < 0 ? nullptr : FindShape(data, slot, name, skin))
            Place(skeleton, slot, *s, shapes);
    }
    // Later layers cover earlier ones, so slot order decides what is in front. The stable sort
    // keeps shapes that share a slot in the order the item lists them.
    std::stable_sort(shapes.begin(), shapes.end(), [](const Placed& a, const Placed& b) { return a.slot < b.slot; });
    return shapes;
}

void DefineItemIcons(const std::shared_ptr<const SkeletonData>& shared,
                     const Core::Data::SO::Wardrobe::ClothesDB& clothes) {
    const SkeletonData& data = *shared;
    // One skeleton serves all items, since it is read in its setup pose and never changed here.
    const Skeleton skeleton(shared);
    for (const auto& item : clothes.Items) {
        if (item.Icon.empty()) continue;
        const auto shapes = ItemShapes(data, skeleton, item, nullptr);
        // An item with nothing to draw gets no sprite at all, and its skin variants are passed
        // over as well.
        if (shapes.empty()) continue;
        const bool hair = item.Type == Core::Data::InventoryType::Hair;
        SpriteRegistry::Define(item.Icon, Fit(shapes, hair ? IconHair : Color::White()));
        // A face shape in every skin tone, so its choice shows the skin picked beside it.
        if (item.Type == Core::Data::InventoryType::Head)
            for (const auto& skin : data.Skins())
                SpriteRegistry::Define(item.IconInSkin(skin.name),
                                       Fit(ItemShapes(data, skeleton, item, &skin), Color::White()));
    }
}

// Both gradient colours are set alike, which makes the layer a flat colour.
SpriteLayer Layer(ShapeKind shape, Rect box, Color color, float radius = 0) {
    SpriteLayer l;
    l.shape = shape;
    l.box = box;
    l.color = l.color2 = color;
    l.radius = radius;
    return l;
}

}  // namespace

// Goes by the head slot alone, whatever the attachment is called; if a skin has several entries
// there, the last one decides. An unknown skin, or a skeleton with no head slot, keeps the
// default.
Color FaceTone(const SkeletonData& data, const std::string& skinName) {
    Color tone = DefaultFaceTone;
    const int head = data.FindSlot("head");
    const int skin = data.FindSkin(skinName);
    if (skin >= 0 && head >= 0)
        for (const auto& e : data.Skins()[static_cast<size_t>(skin)].entries)
            if (e.slot == head) tone = e.shape.color;
    return tone;
}

namespace {

// Each swatch is a disc inset by 0.08 over a nearly opaque white one: 0.08 + 0.84 = 0.92, so an
// even white ring shows around it.
void DefineSwatches(const Core::Data::SO::Wardrobe::GameColors& colors, const SkeletonData& data) {
    for (const auto& c : colors.Hairs)
        SpriteRegistry::Define(c.Icon, {Layer(ShapeKind::Circle, {0, 0, 1, 1}, {1, 1, 1, 0.9f}),
                                        Layer(ShapeKind::Circle, {0.08f, 0.08f, 0.84f, 0.84f}, c.HairColor)});
    // A skin tone's swatch is the colour of that skin's face.
    for (const auto& s : colors.SkinColors)
        SpriteRegistry::Define(s.Icon,
                               {Layer(ShapeKind::Circle, {0, 0, 1, 1}, {1, 1, 1, 0.9f}),
                                Layer(ShapeKind::Circle, {0.08f, 0.08f, 0.84f, 0.84f}, FaceTone(data, s.Color))});
}

void DefineBadges() {
    SpriteRegistry::Define(TabSprite, {Layer(ShapeKind::RoundedRect, {0, 0, 1, 1}, {0.40f, 0.31f, 0.55f, 1}, 0.3f)});
    SpriteRegistry::Define(TabSelectedSprite,
                           {Layer(ShapeKind::RoundedRect, {0, 0, 1, 1}, {0.95f, 0.36f, 0.62f, 1}, 0.3f)});
    // Order matters: the dark box covers the middle of the pale one and leaves an arch, then the
    // yellow body hides the lower ends of both, and the small dark circle goes on top.
    SpriteRegistry::Define(LockSprite,
                           {Layer(ShapeKind::RoundedRect, {0.22f, 0.05f, 0.56f, 0.6f}, {0.85f, 0.85f, 0.9f, 1}, 0.5f),
                            Layer(ShapeKind::RoundedRect, {0.3f, 0.16f, 0.4f, 0.45f}, {0.18f, 0.14f, 0.26f, 1}, 0.5f),
                            Layer(ShapeKind::RoundedRect, {0.12f, 0.42f, 0.76f, 0.55f}, {0.98f, 0.78f, 0.3f, 1}, 0.15f),
                            Layer(ShapeKind::Circle, {0.43f, 0.58f, 0.14f, 0.16f}, {0.4f, 0.28f, 0.08f, 1})});
    SpriteRegistry::Define(PointerSprite,
                           {Layer(ShapeKind::Circle, {0.15f, 0, 0.7f, 0.7f}, {1, 1, 1, 0.35f}),
                            Layer(ShapeKind::Circle, {0.3f, 0.15f, 0.4f, 0.4f}, {1, 1, 1, 1}),
                            Layer(ShapeKind::RoundedRect, {0.38f, 0.3f, 0.24f, 0.68f}, {1, 0.85f, 0.35f, 1}, 0.5f)});
}

}  // namespace

void DefineLookSprites(const std::string& sceneName) {
    // TabSprite marks the whole set as defined, so DefineBadges has to keep registering it or
    // every call would build all the pictures again.
    if (SpriteRegistry::Find(TabSprite)) return;
    DefineBadges();
    SceneData(sceneName).Read("the pictures of the clothes and colours", [] {
        const auto data = engine::Resources::Load<SkeletonData>(CharacterSkeleton);
        DefineItemIcons(data, *engine::Resources::Load<Core::Data::SO::Wardrobe::ClothesDB>("wardrobe/ClothesDB"));
        // The skeleton data is needed here too, because skin swatches take their colour from the
        // face shapes.
        DefineSwatches(*engine::Resources::Load<Core::Data::SO::Wardrobe::GameColors>("colors/GameColors"), *data);
    });
}

}  // namespace Tessarin::Corvantine::Scenes
