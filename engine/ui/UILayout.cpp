/*
 * Lays out a canvas and hands its active elements to a visitor, parents before children, each with
 * its rectangle, screen map and group state. Walk runs over a flat plan kept on the canvas and
 * rebuilt when the engine's hierarchy version changes, deriving each element's state from the one
 * stored for its parent. A walk begun inside another recurses through the live tree instead,
 * because the outer one is still using the plan's states. The point queries find the root-most
 * canvas and walk it until they meet their object, and Contains tests a screen point against a
 * visited element.
 */
#include "engine/ui/UILayout.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Drawable.h"
#include "engine/ui/CanvasWalkPlan.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <cstdlib>
#include <numbers>

namespace engine::ui {

namespace {
constexpr float DegToRad = std::numbers::pi_v<float> / 180.0f;

// An element's state from its parent's: its rectangle, its map (turned and scaled about its
// pivot) and the canvas groups' product.
ElementState Place(const GameObject& obj, const ElementParts& parts, const ElementState& up) {
    // Starting from a full copy of the parent's state lets an object without a rectangle, group or
    // turn pass everything on to its children unchanged.
    ElementState s = up;
    if (parts.rect) s.rect = parts.rect->ComputeRect(up.rect);
    const Rect& rect = s.rect;
    const Transform& t = obj.transform();
    const Vec2 p = parts.rect ? parts.rect->pivot : Vec2{0.5f, 0.5f};
    const Vec2 pivotPoint{rect.x + rect.w * p.x, rect.y + rect.h * p.y};
    if (t.LocalRotation() != 0 || t.LocalScale().x != 1 || t.LocalScale().y != 1) {
        // Applied right to left: the pivot goes to the origin, then scale, rotation and the move
        // back. With the pivot at (100, 50) and scale 2, the point (110, 50) becomes (10, 0), (20,
        // 0) and finally (120, 50). The rectangle itself stays unturned; the matrix alone carries
        // the effect.
        s.matrix = up.matrix * Affine2::Translate(pivotPoint.x, pivotPoint.y) *
                   Affine2::Rotate(t.LocalRotation() * DegToRad) * Affine2::Scale(t.LocalScale().x, t.LocalScale().y) *
                   Affine2::Translate(-pivotPoint.x, -pivotPoint.y);
    }
    if (const CanvasGroup* group = parts.group) {
        // The reset comes before the products, so the group's own values still count: under a
        // parent at alpha 0.5, a group at 0.8 gives 0.8 here and 0.4 without the flag.
        if (group->ignoreParentGroups) {
            s.alpha = 1;
            s.interactable = true;
            s.blocksRaycasts = true;
        }
        s.alpha *= group->alpha;
        s.interactable = s.interactable && group->interactable;
        s.blocksRaycasts = s.blocksRaycasts && group->blocksRaycasts;
    }
    return s;
}

ElementInfo InfoOf(GameObject& obj, const ElementParts& parts, const ElementState& s, const Affine2& canvasToScreen) {
    ElementInfo info;
    info.object = &obj;
    info.parts = parts;
    info.rect = s.rect;
    // The last factor maps the element's local box, with its origin at the top left and y down,
    // into canvas units with y up. For a rectangle at y 20 and 100 high, local y 0 becomes 120 and
    // local y 100 becomes 20.
    info.toScreen = canvasToScreen * s.matrix * Affine2{1, 0, 0, -1, s.rect.x, s.rect.y + s.rect.h};
    info.alpha = s.alpha;
    info.interactable = s.interactable;
    info.blocksRaycasts = s.blocksRaycasts;
    return info;
}

// The walk without a plan: for a walk begun inside another of the same canvas.
struct Walker {
    const std::function<bool(const ElementInfo&)>& visit;
    Affine2 canvasToScreen;

    void Element(GameObject& obj, const ElementState& up) {
        if (!obj.activeInHierarchy()) return;
        const ElementParts parts = ElementParts::Of(obj);
        const ElementState s = Place(obj, parts, up);
        if (!visit(InfoOf(obj, parts, s, canvasToScreen))) return;
        const auto& children = obj.Children();
        for (size_t i = 0; i < children.size(); ++i) Element(*children[i], s);
    }
};

// Lists the subtree depth first, inactive objects included, since activity is checked during the
// walk. For a root with children A and C, where A has a child B, the order is root, A, B, C; A's
// end is 3, so skipping A lands on C.
void PlanElement(std::vector<PlannedElement>& out, GameObject& obj, int32_t parent) {
    const auto index = static_cast<int32_t>(out.size());
    out.push_back({&obj, ElementParts::Of(obj), parent, 0});
    for (auto* child : obj.Children()) PlanElement(out, *child, index);
    // Written through the index because the recursion may have reallocated the vector, and only
    // now is the subtree's end known.
    out[static_cast<size_t>(index)].end = static_cast<uint32_t>(out.size());
}

CanvasWalkPlan& PlanOf(std::unique_ptr<CanvasWalkPlan>& plan, GameObject& root) {
    if (!plan) plan = std::make_unique<CanvasWalkPlan>();
    // The outer walk is reading these vectors, so a rebuild now would pull them from under it,
    // even if the hierarchy has changed since.
    if (plan->walking > 0) return *plan;
    const uint64_t version = root.engine().HierarchyVersion();
    if (!plan->built || plan->version != version) {
        plan->elements.clear();
        PlanElement(plan->elements, root, -1);
        // Kept the same length as elements, so one index serves both.
        plan->states.resize(plan->elements.size());
        plan->version = version;
        plan->built = true;
        if constexpr (CheckedBuild) plan->check.reserve(plan->elements.capacity());  // compared frames allocate nothing
    } else if constexpr (CheckedBuild) {
        // A change of the hierarchy that did not move its version would leave this plan stale.
        plan->check.clear();
        PlanElement(plan->check, root, -1);
        if (plan->check != plan->elements) {
            Log::Error("the walk plan of canvas '" + root.name() +
                       "' is stale: the hierarchy changed without a new version");
            std::abort();
        }
    }
    return *plan;
}
}  // namespace

ElementParts ElementParts::Of(const GameObject& object) {
    ElementParts parts;
    parts.rect = object.GetComponent<RectTransform>();
    parts.group = object.GetComponent<CanvasGroup>();
    parts.mask = object.GetComponent<Mask>();
    parts.graphic = object.GetComponent<Graphic>();
    parts.image = object.GetComponent<Image>();
    parts.text = object.GetComponent<Text>();
    for (const auto& c : object.Components())
        if (ComponentCast<const render::CanvasDrawable>(c.get())) parts.drawsOnCanvas = true;
    return parts;
}

void UILayout::Walk(Canvas& canvas, const std::function<bool(const ElementInfo&)>& visit) {
    GameObject& root = canvas.gameObject();
    if (!root.activeInHierarchy() || !canvas.enabled()) return;
    const float f = canvas.ScaleFactor();
    const Vec2 screen = canvas.ScreenSize();
    // Flips y as it scales: with factor 2 and a screen 1000 high, canvas point (10, 100) lands on
    // pixel (20, 800).
    const Affine2 canvasToScreen{f, 0, 0, -f, 0, screen.y};
    CanvasWalkPlan& plan = PlanOf(canvas.walkPlan, root);
    // Must be read before the guard below raises the count, or an outermost walk would look nested
    // too.
    const bool nested = plan.walking > 0;
    struct Walking {
        CanvasWalkPlan& plan;
        explicit Walking(CanvasWalkPlan& p) : plan(p) { ++plan.walking; }
        // Runs on early returns and when the visitor throws; a count left raised would stop the
        // plan from being rebuilt. Copying is deleted because a copy would lower the count twice.
        ~Walking() { --plan.walking; }
        Walking(const Walking&) = delete;
        Walking& operator=(const Walking&) = delete;
    } walking(plan);
    // The canvas object itself covers the screen, whatever its own rectangle says.
    ElementState top;
    top.rect = Canvas::RootRect(screen, f);
    const ElementParts rootParts = nested ? ElementParts::Of(root) : plan.elements.front().parts;
    // No group above the root is considered, so its values are taken as they are and
    // ignoreParentGroups makes no difference.
    if (const CanvasGroup* group = rootParts.group) {
        top.alpha = group->alpha;
        top.interactable = group->interactable;
        top.blocksRaycasts = group->blocksRaycasts;
    }
    ElementInfo info;
    info.object = &root;
    info.parts = rootParts;
    info.rect = top.rect;
    info.toScreen = canvasToScreen * Affine2{1, 0, 0, -1, 0, top.rect.h};
    info.alpha = top.alpha;
    info.interactable = top.interactable;
    info.blocksRaycasts = top.blocksRaycasts;
    if (!visit(info)) return;
    if (nested) {
        Walker w{visit, canvasToScreen};
        const auto& children = root.Children();
        for (size_t i = 0; i < children.size(); ++i) w.Element(*children[i], top);
        return;
    }
    // The plan in order: an inactive element's subtree is skipped, as is one the visitor declines.
    plan.states.front() = top;
    const auto& elements = plan.elements;
    // Starts at 1 because the root has been visited above; the body advances i, by one or past a
    // whole subtree.
    for (size_t i = 1; i < elements.size();) {
        const PlannedElement& e = elements[i];
        if (!e.object->activeInHierarchy()) {
            i = e.end;
            continue;
        }
        // The parent's state is from this walk: parents come earlier in the plan, and a skipped
        // parent takes its children with it.
        const ElementState s = Place(*e.object, e.parts, plan.states[static_cast<size_t>(e.parent)]);
        plan.states[i] = s;
        if (!visit(InfoOf(*e.object, e.parts, s, canvasToScreen))) {
            i = e.end;
            continue;
        }
        ++i;
    }
}

Canvas* UILayout::FindCanvas(GameObject& object) {
    Canvas* found = nullptr;
    for (GameObject* o = &object; o; o = o->Parent())
        if (auto* c = o->GetComponent<Canvas>()) found = c;  // the root-most canvas lays out
    return found;
}

bool UILayout::ScreenCenter(GameObject& object, Vec2& out) { return ScreenPoint(object, {0.5f, 0.5f}, out); }

// The point is given as a fraction of the rectangle with y up, so (0, 0) is the bottom left. An
// object the walk does not reach, such as an inactive one, gives false and leaves out untouched.
bool UILayout::ScreenPoint(GameObject& object, Vec2 at, Vec2& out) {
    Canvas* canvas = FindCanvas(object);
    if (!canvas) return false;
    bool found = false;
    Walk(*canvas, [&](const ElementInfo& e) {
        if (found) return false;
        if (e.object == &object) {
            // For a height of 100, at.y 0.25 becomes local y 75.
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
    // Undoing the whole map brings the point into the unturned box, so turned and scaled elements
    // need no special case.
    const Vec2 local = e.toScreen.Inverse().Apply(screenPoint);
    // The edges count as inside, so a point on the border shared by two neighbours lies in both.
    return local.x >= 0 && local.y >= 0 && local.x <= e.rect.w && local.y <= e.rect.h;
}

}  // namespace engine::ui
