/*
 * Builds a frame's draw list in two passes and hands it to a backend. The world pass walks a
 * cached plan of the object tree, appends commands to a working list with a sort key for each,
 * then copies them out in key order. The canvas pass appends its commands after those, so the UI
 * covers the world. The plan is rebuilt when the hierarchy version moves, while activity, enabled
 * flags and transforms are read afresh in every collection. Text commands point at the components'
 * own strings, so these must stay unchanged until the backend has rendered.
 */
#include "engine/render/FrameRenderer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UILayout.h"

#include <algorithm>
#include <cstdlib>

namespace engine::render {

namespace {
// The persistent scene comes last, so at equal sorting order its objects draw over those of the
// loaded scenes.
template <class F>
void VisitScenes(Engine& eng, F&& f) {
    for (const auto& scene : eng.Scenes().Loaded())
        for (auto* root : scene->RootObjects()) f(*root);
    for (auto* root : eng.Scenes().PersistentScene().RootObjects()) f(*root);
}
}  // namespace

// The commands appended to `world` since `from` take their keys.
void FrameRenderer::KeyWorld(size_t from, int order) {
    // Flipping the sign bit makes signed orders compare correctly as unsigned: -1 becomes
    // 0x7FFFFFFF and 0 becomes 0x80000000. The low half holds the command's index, which breaks
    // ties by collection order and leads back to the command.
    const uint64_t high = static_cast<uint64_t>(static_cast<uint32_t>(order) ^ 0x8000'0000u) << 32;
    for (size_t i = from; i < world.size(); ++i) worldKeys.push_back(high | i);
}

// True when the object's subtree holds anything that draws in the world (its nodes stay).
bool FrameRenderer::WorldPlan::Plan(GameObject& object, int32_t parent) {
    const auto index = static_cast<int32_t>(nodes.size());
    WorldNode& node = nodes.emplace_back();
    node.object = &object;
    node.parent = parent;
    node.sprite = object.GetComponent<SpriteRenderer>();
    node.text = object.GetComponent<WorldText>();
    node.firstDrawable = static_cast<uint32_t>(drawables.size());
    for (const auto& component : object.Components())
        if (auto* d = ComponentCast<const Drawable>(component.get())) drawables.push_back(d);
    node.drawableCount = static_cast<uint32_t>(drawables.size()) - node.firstDrawable;
    bool draws = node.sprite || node.text || node.drawableCount > 0;
    // Plan stands before the || so that it runs for every child, even once something is known to
    // draw. The recursion can also grow the node list and move it, so the `node` reference must
    // not be used from here on.
    for (auto* child : object.Children()) draws = Plan(*child, index) || draws;
    if (!draws) {
        // Children without anything to draw have already removed themselves, so this drops just
        // the object's own node. No drawables need removing, since none were added for this
        // subtree.
        nodes.resize(static_cast<size_t>(index));
        return false;
    }
    // With a root at index 0 and two childless children at 1 and 2, the root's end is 3 and the
    // children's are 2 and 3. Collect jumps to this index to pass over an inactive subtree.
    nodes[static_cast<size_t>(index)].end = static_cast<uint32_t>(nodes.size());
    return true;
}

void FrameRenderer::WorldPlan::Build(Engine& eng) {
    nodes.clear();
    drawables.clear();
    VisitScenes(eng, [&](GameObject& root) { Plan(root, -1); });
}

const FrameRenderer::WorldPlan& FrameRenderer::CurrentWorldPlan() {
    // The plan holds raw pointers to objects and components, so it must be renewed before use
    // after any change to the hierarchy.
    if (!planned || plannedVersion != eng.HierarchyVersion()) {
        worldPlan.Build(eng);
        plannedVersion = eng.HierarchyVersion();
        planned = true;
        if constexpr (CheckedBuild) {  // grown now (to the planning's peak), so comparing frames allocate nothing
            checkPlan.nodes.reserve(worldPlan.nodes.capacity());
            checkPlan.drawables.reserve(worldPlan.drawables.capacity());
        }
    } else if constexpr (CheckedBuild) {
        // A change of the hierarchy that did not move its version would leave this plan stale.
        checkPlan.Build(eng);
        if (checkPlan.nodes != worldPlan.nodes || checkPlan.drawables != worldPlan.drawables) {
            Log::Error("the world's draw plan is stale: the hierarchy changed without a new version");
            std::abort();
        }
    }
    return worldPlan;
}

void FrameRenderer::CollectWorld(const WorldNode& node, const Affine2& toWorld) {
    const Affine2 toScreen = worldToScreen * toWorld;
    // Commands are made in place in `world` (drawables and sprites append to it).
    if (const SpriteRenderer* s = node.sprite; s && s->enabled()) {
        const size_t from = world.size();
        DrawCommand& c = world.emplace_back();
        c.kind = s->shape;
        c.size = s->size;
        // Flipping mirrors about the pivot, not the box's centre: a sprite 4 wide with pivot.x
        // 0.25 spans x from -1 to 3, and flipped from 1 to -3. The offset is multiplied by sx for
        // this reason.
        const float sx = s->flipX ? -1.0f : 1.0f;
        // Local box (y down, top-left origin) to the object's space (y up, pivot at origin).
        c.toScreen = toScreen * Affine2{sx, 0, 0, -1, -s->size.x * s->pivot.x * sx, s->size.y * (1 - s->pivot.y)};
        c.color = s->color;
        c.color2 = s->color2;
        c.radius = s->radius;
        c.gradient = s->gradient;
        if (s->sprite) {
            // `c` refers to an element of `world`, so it is copied before the placeholder is
            // popped and the sprite appends its own commands to the same vector.
            const DrawCommand base = c;
            world.pop_back();
            s->sprite->AppendCommands(base, world);
        }
        // `from` is an index, not a pointer, so it survives growth of the vector, and the keys
        // cover however many commands the sprite produced.
        KeyWorld(from, s->sortingOrder);
    }
    if (const WorldText* t = node.text; t && t->enabled() && !t->text.empty()) {
        const size_t from = world.size();
        DrawCommand& c = world.emplace_back();
        c.kind = ShapeKind::Text;
        c.size = t->size;
        // World text has no pivot: its box is centred on the object's origin, with y turned
        // upwards as for sprites.
        c.toScreen = toScreen * Affine2{1, 0, 0, -1, -t->size.x / 2, t->size.y / 2};
        c.color = t->color;
        c.text = &t->text;
        c.fontSize = t->fontSize;
        c.align = t->align;
        c.bold = t->bold;
        KeyWorld(from, t->sortingOrder);
    }
    const WorldPlan& plan = worldPlan;
    for (uint32_t i = 0; i < node.drawableCount; ++i) {
        const Drawable* d = plan.drawables[node.firstDrawable + i];
        if (!d->isActiveAndEnabled()) continue;
        const size_t from = world.size();
        // Drawables receive the camera's map alone, without the object's transform, so they must
        // place themselves in the world.
        d->Draw(worldToScreen, world);
        KeyWorld(from, d->sortingOrder);
    }
}

void FrameRenderer::CollectCanvases(DrawList& out) {
    eng.UIEvents().SortedCanvases(canvases);
    // One capture keeps the visitor inside std::function's own storage (no allocation).
    struct Pass {
        DrawList& out;
        ui::MaskClip clips;
    } pass{out, {}};
    for (ui::Canvas* canvas : canvases) {
        // Clips must not carry over from one canvas to the next.
        pass.clips.Reset();
        ui::UILayout::Walk(*canvas, [&pass](const ui::ElementInfo& e) {
            // Returning false skips the element and its children. Alpha is a product down the
            // tree, so nothing below a zero could show.
            if (e.alpha <= 0) return false;
            const ui::MaskClip::Clip clip = pass.clips.Enter(e);
            if (clip.Empty()) return false;  // masked away, with everything below
            // A default rectangle means "no clip" to the backend; a clip that leaves nothing
            // visible has already returned above.
            const Rect clipRect = clip.active ? clip.rect : Rect{};
            const ui::Mask* mask = e.parts.mask;
            // A mask that hides its graphic suppresses the element's own image, drawables and
            // text, but the walk still goes on to its children.
            const bool hidden = mask && mask->enabled() && !mask->showMaskGraphic;
            if (const ui::Image* img = e.parts.image; img && img->enabled() && !hidden) {
                DrawCommand c;
                c.kind = img->shape;
                c.size = {e.rect.w, e.rect.h};
                c.toScreen = e.toScreen;
                // Group alpha multiplies the colour's own: 0.5 under a group at 0.5 gives 0.25.
                c.color = img->color.WithAlpha(img->color.a * e.alpha);
                c.color2 = img->color2.WithAlpha(img->color2.a * e.alpha);
                c.radius = img->radius;
                c.gradient = img->gradient;
                c.fill = img->fillMethod;
                c.fillAmount = img->fillAmount;
                c.clip = clipRect;
                if (img->sprite) {
                    img->sprite->AppendCommands(c, pass.out);
                } else {
                    pass.out.Add(c);
                }
            }
            if (!hidden && e.parts.drawsOnCanvas)
                for (const auto& component : e.object->Components())
                    if (auto* d = ComponentCast<const CanvasDrawable>(component.get()); d && component->enabled())
                        d->DrawOnCanvas(e.toScreen, {e.rect.w, e.rect.h}, e.alpha, clipRect, pass.out);
            if (const ui::Text* txt = e.parts.text; txt && txt->enabled() && !txt->text.empty() && !hidden) {
                DrawCommand& c = pass.out.Add();
                c.kind = ShapeKind::Text;
                c.size = {e.rect.w, e.rect.h};
                c.toScreen = e.toScreen;
                c.color = txt->color.WithAlpha(txt->color.a * e.alpha);
                c.text = &txt->text;
                c.fontSize = txt->fontSize;
                c.align = txt->align;
                c.valign = txt->valign;
                c.wrap = txt->wrap;
                c.bold = txt->bold;
                c.clip = clipRect;
            }
            return true;
        });
    }
}

void FrameRenderer::Collect(DrawList& out) { Collect(out, Camera::Main(eng)); }

void FrameRenderer::Collect(DrawList& out, const Camera* camera) {
    out.Clear();
    world.clear();
    worldKeys.clear();
    // Without a camera the world pass is skipped, but the canvases are still collected.
    if (camera) {
        worldToScreen = camera->WorldToScreenMatrix();
        // The plan in order, an inactive object's subtree skipped; each map is the parent's times
        // the object's own, LocalToWorld's product without walking up again.
        const auto& nodes = CurrentWorldPlan().nodes;
        // Entries of skipped subtrees keep old values. They are not read, because the jump passes
        // over all descendants too, and a visited node's parent was filled earlier in this loop.
        nodeToWorld.resize(nodes.size());
        for (uint32_t i = 0; i < nodes.size();) {
            const WorldNode& node = nodes[i];
            if (!node.object->activeInHierarchy()) {
                i = node.end;
                continue;
            }
            const Affine2& local = node.object->transform().LocalMatrix();
            nodeToWorld[i] = node.parent < 0 ? local : nodeToWorld[static_cast<size_t>(node.parent)] * local;
            CollectWorld(node, nodeToWorld[i]);
            ++i;
        }
        // Keys are unique, so a plain sort keeps equal orders as collected (and needs no buffer).
        if (!std::is_sorted(worldKeys.begin(), worldKeys.end())) std::sort(worldKeys.begin(), worldKeys.end());
        // The cast keeps the low 32 bits, the command's index: key 0x80000005'00000003 is order 5
        // and picks world[3].
        for (const uint64_t key : worldKeys) out.Add(world[static_cast<uint32_t>(key)]);
    }
    CollectCanvases(out);
}

void FrameRenderer::Render(RenderBackend& backend, Color clearColor) {
    // Looked up once, so the world pass and the background colour use the same camera; the
    // caller's clear colour applies only when there is none.
    const Camera* camera = Camera::Main(eng);
    Collect(list, camera);
    if (camera) clearColor = camera->backgroundColor;
    backend.Render(list, clearColor);
}

}  // namespace engine::render
