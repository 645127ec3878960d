#include "engine/ui/UILayout.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <numbers>

namespace engine::ui {

namespace {
constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;

struct Walker {
    const std::function<bool(const ElementInfo&)>& visit;
    Affine2 canvasToScreen;

    void Element(GameObject& obj, const Rect& parentRect, const Affine2& parentMatrix, float alpha, bool interactable,
                 bool blocks) {
        if (!obj.activeInHierarchy()) return;
        Rect rect = parentRect;
        if (auto* rt = obj.GetComponent<RectTransform>()) rect = rt->ComputeRect(parentRect);
        const Transform& t = obj.transform();
        const Vec2 pivotPoint = [&] {
            auto* rt = obj.GetComponent<RectTransform>();
            const Vec2 p = rt ? rt->pivot : Vec2{0.5f, 0.5f};
            return Vec2{rect.x + rect.w * p.x, rect.y + rect.h * p.y};
        }();
        Affine2 m = parentMatrix;
        if (t.LocalRotation() != 0 || t.LocalScale().x != 1 || t.LocalScale().y != 1) {
            m = parentMatrix * Affine2::Translate(pivotPoint.x, pivotPoint.y) *
                Affine2::Rotate(t.LocalRotation() * DegToRad) * Affine2::Scale(t.LocalScale().x, t.LocalScale().y) *
                Affine2::Translate(-pivotPoint.x, -pivotPoint.y);
        }
        if (auto* group = obj.GetComponent<CanvasGroup>()) {
            if (group->ignoreParentGroups) {
                alpha = 1;
                interactable = true;
                blocks = true;
            }
            alpha *= group->alpha;
            interactable = interactable && group->interactable;
            blocks = blocks && group->blocksRaycasts;
        }
        ElementInfo info;
        info.object = &obj;
        info.rect = rect;
        info.toScreen = canvasToScreen * m * Affine2{1, 0, 0, -1, rect.x, rect.y + rect.h};
        info.alpha = alpha;
        info.interactable = interactable;
        info.blocksRaycasts = blocks;
        if (!visit(info)) return;
        const auto& children = obj.Children();
        for (size_t i = 0; i < children.size(); ++i) Element(*children[i], rect, m, alpha, interactable, blocks);
    }
};
}  // namespace

void UILayout::Walk(Canvas& canvas, const std::function<bool(const ElementInfo&)>& visit) {
    GameObject& root = canvas.gameObject();
    if (!root.activeInHierarchy() || !canvas.enabled()) return;
    const float f = canvas.ScaleFactor();
    const Vec2 screen = canvas.ScreenSize();
    Walker w{visit, Affine2{f, 0, 0, -f, 0, screen.y}};
    const Rect rootRect = canvas.RootRect();
    // The canvas object itself covers the screen, whatever its own rectangle says.
    ElementInfo info;
    info.object = &root;
    info.rect = rootRect;
    info.toScreen = w.canvasToScreen * Affine2{1, 0, 0, -1, 0, rootRect.h};
    float alpha = 1;
    bool interactable = true, blocks = true;
    if (auto* group = root.GetComponent<CanvasGroup>()) {
        alpha = group->alpha;
        interactable = group->interactable;
        blocks = group->blocksRaycasts;
    }
    info.alpha = alpha;
    info.interactable = interactable;
    info.blocksRaycasts = blocks;
    if (!visit(info)) return;
    const auto& children = root.Children();
    for (size_t i = 0; i < children.size(); ++i)
        w.Element(*children[i], rootRect, Affine2{}, alpha, interactable, blocks);
}

Canvas* UILayout::FindCanvas(GameObject& object) {
    Canvas* found = nullptr;
    for (GameObject* o = &object; o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>()) found = c;  // the root-most canvas lays out
    return found;
}

bool UILayout::ScreenCenter(GameObject& object, Vec2& out) { return ScreenPoint(object, {0.5f, 0.5f}, out); }

bool UILayout::ScreenPoint(GameObject& object, Vec2 at, Vec2& out) {
    Canvas* canvas = FindCanvas(object);
    if (!canvas) return false;
    bool found = false;
    Walk(*canvas, [&](const ElementInfo& e) {
        if (found) return false;
        if (e.object == &object) {
            out = e.toScreen.Apply({e.rect.w * at.x, e.rect.h * (1 - at.y)});  // the local box runs y down
            found = true;
            return false;
        }
        return true;
    });
    return found;
}

bool UILayout::Contains(const ElementInfo& e, Vec2 screenPoint) {
    // A collapsed element (scale 0, as a button waiting to pop in) covers no point at all.
    if (std::fabs(e.toScreen.Determinant()) < 1e-12f) return false;
    const Vec2 local = e.toScreen.Inverse().Apply(screenPoint);
    return local.x >= 0 && local.y >= 0 && local.x <= e.rect.w && local.y <= e.rect.h;
}

}  // namespace engine::ui
