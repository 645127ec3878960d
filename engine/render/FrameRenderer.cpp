#include "engine/render/FrameRenderer.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UILayout.h"

#include <algorithm>

namespace engine::render {

namespace {
template <class F>
void VisitScenes(Engine& eng, F&& f) {
    for (const auto& scene : eng.Scenes().Loaded())
        for (auto* root : scene->RootObjects()) f(*root);
    for (auto* root : eng.Scenes().PersistentScene().RootObjects()) f(*root);
}
}  // namespace

void FrameRenderer::AddWorld(int order, const DrawCommand& command) {
    const uint64_t key = static_cast<uint64_t>(static_cast<uint32_t>(order) ^ 0x8000'0000u) << 32 | world.size();
    worldKeys.push_back(key);
    world.push_back(command);
}

void FrameRenderer::CollectWorld(GameObject& object, const Affine2* parentToWorld) {
    if (!object.activeInHierarchy()) return;
    // The parent's map times this one's: LocalToWorld's own product, without walking up again.
    const Affine2& local = object.transform().LocalMatrix();
    const Affine2 toWorld = parentToWorld ? *parentToWorld * local : local;
    const Affine2 toScreen = worldToScreen * toWorld;
    if (auto* s = object.GetComponent<SpriteRenderer>(); s && s->enabled()) {
        DrawCommand c;
        c.kind = s->shape;
        c.size = s->size;
        const float sx = s->flipX ? -1.0f : 1.0f;
        // Local box (y down, top-left origin) to the object's space (y up, pivot at origin).
        c.toScreen = toScreen * Affine2{sx, 0, 0, -1, -s->size.x * s->pivot.x * sx, s->size.y * (1 - s->pivot.y)};
        c.color = s->color;
        c.color2 = s->color2;
        c.radius = s->radius;
        c.gradient = s->gradient;
        if (s->sprite) {
            scratch.clear();
            s->sprite->AppendCommands(c, scratch);
            for (const auto& layer : scratch) AddWorld(s->sortingOrder, layer);
        } else {
            AddWorld(s->sortingOrder, c);
        }
    }
    if (auto* t = object.GetComponent<WorldText>(); t && t->enabled() && !t->text.empty()) {
        DrawCommand c;
        c.kind = ShapeKind::Text;
        c.size = t->size;
        c.toScreen = toScreen * Affine2{1, 0, 0, -1, -t->size.x / 2, t->size.y / 2};
        c.color = t->color;
        c.text = &t->text;
        c.fontSize = t->fontSize;
        c.align = t->align;
        c.bold = t->bold;
        AddWorld(t->sortingOrder, c);
    }
    for (const auto& component : object.Components()) {
        auto* d = ComponentCast<const Drawable>(component.get());
        if (!d || !d->isActiveAndEnabled()) continue;
        scratch.clear();
        d->Draw(worldToScreen, scratch);
        for (const auto& c : scratch) AddWorld(d->sortingOrder, c);
    }
    for (auto* child : object.Children()) CollectWorld(*child, &toWorld);
}

void FrameRenderer::CollectCanvases(DrawList& out) {
    eng.UIEvents().SortedCanvases(canvases);
    // One capture keeps the visitor inside std::function's own storage (no allocation).
    struct Pass {
        DrawList& out;
        ui::MaskClip clips;
    } pass{out, {}};
    for (ui::Canvas* canvas : canvases) {
        pass.clips.Reset();
        ui::UILayout::Walk(*canvas, [&pass](const ui::ElementInfo& e) {
            if (e.alpha <= 0) return false;
            const ui::MaskClip::Clip clip = pass.clips.Enter(e);
            if (clip.Empty()) return false;  // masked away, with everything below
            const Rect clipRect = clip.active ? clip.rect : Rect{};
            const auto* mask = e.object->GetComponent<ui::Mask>();
            const bool hidden = mask && mask->enabled() && !mask->showMaskGraphic;
            if (auto* img = e.object->GetComponent<ui::Image>(); img && img->enabled() && !hidden) {
                DrawCommand c;
                c.kind = img->shape;
                c.size = {e.rect.w, e.rect.h};
                c.toScreen = e.toScreen;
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
            if (!hidden)
                for (const auto& component : e.object->Components())
                    if (auto* d = ComponentCast<const CanvasDrawable>(component.get()); d && component->enabled())
                        d->DrawOnCanvas(e.toScreen, {e.rect.w, e.rect.h}, e.alpha, clipRect, pass.out);
            if (auto* txt = e.object->GetComponent<ui::Text>();
                txt && txt->enabled() && !txt->text.empty() && !hidden) {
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
    if (camera) {
        worldToScreen = camera->WorldToScreenMatrix();
        VisitScenes(eng, [&](GameObject& root) { CollectWorld(root, nullptr); });
        // Keys are unique, so a plain sort keeps equal orders as collected (and needs no buffer).
        if (!std::is_sorted(worldKeys.begin(), worldKeys.end())) std::sort(worldKeys.begin(), worldKeys.end());
        for (const uint64_t key : worldKeys) out.Add(world[static_cast<uint32_t>(key)]);
    }
    CollectCanvases(out);
}

void FrameRenderer::Render(RenderBackend& backend, Color clearColor) {
    const Camera* camera = Camera::Main(eng);
    Collect(list, camera);
    if (camera) clearColor = camera->backgroundColor;
    backend.Render(list, clearColor);
}

}  // namespace engine::render
