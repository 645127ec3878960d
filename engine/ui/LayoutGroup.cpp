/*
 * Measures an element's active children and writes their rectangles as a row, a column or a grid.
 * LateUpdate hashes the inputs and compares them with the hash kept from the last layout. On a
 * difference, or when dirty, Rebuild settles nested groups, gathers the children into `items`,
 * lets a ContentSizeFitter resize the group and then has the subclass arrange them. ContentSize
 * and Arrange must agree on child sizes and gaps, since the fitter applies the first and the
 * children are placed by the second.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui {

namespace {

float At(const Vec2& v, int axis) { return axis == 0 ? v.x : v.y; }

// Inverse of At: Make(1, 30, 5) is {5, 30}, so row and column code can share one path.
Vec2 Make(int axis, float along, float across) { return axis == 0 ? Vec2{along, across} : Vec2{across, along}; }

// The root-most canvas covers the screen, whatever its own rectangle says (as UILayout draws it).
const GameObject* RootCanvasObject(const GameObject& object) {
    const GameObject* found = nullptr;
    // No early exit: a later hit is nearer the root and must win over a nested canvas. Null when
    // no ancestor has a Canvas.
    for (const GameObject* o = &object; o; o = o->Parent())
        if (o->GetComponent<Canvas>()) found = o;
    return found;
}

// An element's size depends only on its ancestors' sizes, not on where they sit.
Vec2 SizeBelow(const GameObject& object, const GameObject* canvasObject) {
    // The recursion ends here or at an object without a parent, which starts from a zero size;
    // without a canvas the sizes then come from sizeDelta and anchors alone.
    if (&object == canvasObject) {
        const Rect r = canvasObject->GetComponent<Canvas>()->RootRect();
        return {r.w, r.h};
    }
    const Vec2 parent = object.Parent() ? SizeBelow(*object.Parent(), canvasObject) : Vec2{};
    const auto* rt = object.GetComponent<RectTransform>();
    if (!rt) return parent;
    // The anchors take a share of the parent and sizeDelta is added: parent width 800, anchors
    // 0.25 to 0.75 and sizeDelta 20 give 800 * 0.5 + 20 = 420.
    return {parent.x * (rt->anchorMax.x - rt->anchorMin.x) + rt->sizeDelta.x,
            parent.y * (rt->anchorMax.y - rt->anchorMin.y) + rt->sizeDelta.y};
}

Vec2 SizeOf(const GameObject& object) { return SizeBelow(object, RootCanvasObject(object)); }

// Rounds up: 7 cells in lines of 3 give (7 + 2) / 3 = 3 lines. Needs a >= 0 and b >= 1.
int CeilDiv(int a, int b) { return (a + b - 1) / b; }

}  // namespace

// Folds raw bytes in, so order matters and values count as equal only when their bits are. The
// multiplication wraps in 64 bits by design.
void LayoutGroup::Hash::Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
        value ^= p[i];
        value *= 1099511628211ull;
    }
}

void LayoutGroup::LateUpdate() { RebuildIfNeeded(); }

// Also renews the signature and clears `dirty`, so LateUpdate does not repeat the work unless
// something changes in between.
void LayoutGroup::ForceRebuild() { Rebuild(); }

bool LayoutGroup::RebuildIfNeeded() {
    if (!dirty && Signature() == lastSignature) return false;
    Rebuild();
    return true;
}

Vec2 LayoutGroup::OwnSize() const { return SizeOf(gameObject()); }

// Measures without placing anything. It refills the shared `items` and takes nested groups at
// their present size, without rebuilding them first.
Vec2 LayoutGroup::PreferredSize() {
    Collect();
    return ContentSize(items, OwnSize());
}

void LayoutGroup::Collect() {
    items.clear();
    const Vec2 size = OwnSize();
    // Child order is layout order. Children that are dead, inactive or without a RectTransform
    // take no slot and no spacing.
    for (const GameObject* child : gameObject().Children()) {
        if (!child->IsAlive() || !child->activeSelf()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (!rt) continue;
        const auto* element = child->GetComponent<LayoutElement>();
        // A disabled LayoutElement counts as absent, so its ignoreLayout has no effect either.
        if (element && !element->enabled()) element = nullptr;
        if (element && element->ignoreLayout) continue;
        Item item;
        item.rect = rt;
        item.current = {size.x * (rt->anchorMax.x - rt->anchorMin.x) + rt->sizeDelta.x,
                        size.y * (rt->anchorMax.y - rt->anchorMin.y) + rt->sizeDelta.y};
        if (element) {
            item.min = {std::max(0.0f, element->minWidth), std::max(0.0f, element->minHeight)};
            // Keeps min <= preferred, which the std::clamp in Arrange requires. Min 30 with
            // preferred unset (-1) gives 30 for both.
            item.preferred = {std::max(item.min.x, element->preferredWidth),
                              std::max(item.min.y, element->preferredHeight)};
        }
        items.push_back(item);
    }
}

void LayoutGroup::Rebuild() {
    ++rebuilds;
    // Nested groups first: their size is what this one measures.
    for (GameObject* child : gameObject().Children()) {
        if (!child->IsAlive() || !child->activeSelf()) continue;
        if (auto* nested = child->GetComponent<LayoutGroup>(); nested && nested->enabled()) nested->RebuildIfNeeded();
    }
    Collect();
    auto* self = gameObject().GetComponent<RectTransform>();
    if (const auto* fitter = gameObject().GetComponent<ContentSizeFitter>(); fitter && fitter->enabled() && self) {
        const Vec2 parent = gameObject().Parent() ? SizeOf(*gameObject().Parent()) : Vec2{};
        // Twice: a grid's height follows from the width the first pass gave it.
        fitter->Fit(*self, ContentSize(items, OwnSize()), parent);
        fitter->Fit(*self, ContentSize(items, OwnSize()), parent);
    }
    Arrange(items, OwnSize());
    // Taken after Fit and Arrange, because they write sizes and anchors that are hashed; an
    // earlier value would differ next frame and cause a needless second layout.
    lastSignature = Signature();
    dirty = false;
}

// Must cover whatever a layout reads; a new setting left out here would not trigger one when
// changed. A child's anchoredPosition is not hashed, so moving a child by hand lasts until the
// next rebuild.
uint64_t LayoutGroup::Signature() const {
    Hash h;
    h.Add(OwnSize());
    h.Add(padding.left);
    h.Add(padding.right);
    h.Add(padding.top);
    h.Add(padding.bottom);
    h.Add(static_cast<int>(childAlignment));
    HashSettings(h);
    if (const auto* fitter = gameObject().GetComponent<ContentSizeFitter>()) {
        h.Add(fitter->enabled());
        h.Add(static_cast<int>(fitter->horizontalFit));
        h.Add(static_cast<int>(fitter->verticalFit));
    }
    for (const GameObject* child : gameObject().Children()) {
        // Hashing addresses in sequence catches reordering as well as children added or removed.
        h.Add(static_cast<const void*>(child));
        h.Add(child->IsAlive() && child->activeSelf());
        if (const auto* rt = child->GetComponent<RectTransform>()) {
            h.Add(rt->sizeDelta);
            // Place turns the pivot into a position, so a new pivot needs a new layout even at the
            // same size.
            h.Add(rt->pivot);
            h.Add(rt->anchorMin);
            h.Add(rt->anchorMax);
        }
        if (const auto* e = child->GetComponent<LayoutElement>()) {
            h.Add(e->enabled());
            h.Add(e->ignoreLayout);
            h.Add(Vec2{e->minWidth, e->minHeight});
            h.Add(Vec2{e->preferredWidth, e->preferredHeight});
        }
    }
    return h.value;
}

void LayoutGroup::Place(RectTransform& rect, Vec2 offset, Vec2 size) {
    // With both anchors on one point, sizeDelta is the size itself and no longer stretches with
    // the group.
    rect.anchorMin = rect.anchorMax = {0, 1};
    rect.sizeDelta = size;
    // anchoredPosition locates the pivot with y up, while offset runs down. Offset (10, 20), size
    // (100, 50) and a centred pivot give (60, -45).
    rect.anchoredPosition = {offset.x + size.x * rect.pivot.x, -(offset.y + size.y * (1 - rect.pivot.y))};
}

// ---- rows and columns

float HorizontalOrVerticalLayoutGroup::ChildSize(const Item& item, int a) const {
    return Controls(a) ? At(item.preferred, a) : At(item.current, a);
}

void HorizontalOrVerticalLayoutGroup::HashSettings(Hash& hash) const {
    hash.Add(axis);
    hash.Add(spacing);
    hash.Add(childControlWidth);
    hash.Add(childControlHeight);
    hash.Add(childForceExpandWidth);
    hash.Add(childForceExpandHeight);
}

Vec2 HorizontalOrVerticalLayoutGroup::ContentSize(std::span<const Item> list, Vec2) const {
    const int across = 1 - axis;
    float along = 0, widest = 0;
    for (const Item& item : list) {
        along += ChildSize(item, axis);
        widest = std::max(widest, ChildSize(item, across));
    }
    // One gap fewer than children: two of 100 with spacing 10 need 210 plus padding. An empty list
    // leaves just the padding.
    if (list.size() > 1) along += spacing * static_cast<float>(list.size() - 1);
    const Vec2 pad{padding.left + padding.right, padding.top + padding.bottom};
    return Make(axis, along + At(pad, axis), widest + At(pad, across));
}

void HorizontalOrVerticalLayoutGroup::Arrange(std::span<const Item> list, Vec2 size) const {
    if (list.empty()) return;
    const int across = 1 - axis;
    const Vec2 start{padding.left, padding.top};
    const Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    const Vec2 align{AlignX(childAlignment), AlignY(childAlignment)};
    const float count = static_cast<float>(list.size());

    float total = spacing * (count - 1);
    for (const Item& item : list) total += ChildSize(item, axis);
    // Force-expand hands the spare room out evenly: to the cells when it controls their
    // size, otherwise to the slots they are aligned in.
    const float extra = Expands(axis) && total < At(inner, axis) ? (At(inner, axis) - total) / count : 0;
    // Slack is what the slots leave over. If negative, a centred row sticks out equally at both
    // ends.
    float pos = At(start, axis) + (At(inner, axis) - (total + extra * count)) * At(align, axis);

    for (const Item& item : list) {
        const float natural = ChildSize(item, axis);
        const float slot = natural + extra;
        const float length = Controls(axis) ? slot : natural;
        const float alongPos = pos + (slot - length) * At(align, axis);

        float width = At(item.current, across);
        // Without expansion a controlled child fills the group up to its preferred size. Min 20
        // and preferred 50 give 50 in a room of 80, 30 in 30 and 20 in 10.
        if (Controls(across))
            width = Expands(across) ? std::max(At(item.min, across), At(inner, across))
                                    : std::clamp(At(inner, across), At(item.min, across), At(item.preferred, across));
        const float acrossPos = At(start, across) + (At(inner, across) - width) * At(align, across);

        Place(*item.rect, Make(axis, alongPos, acrossPos), Make(axis, length, width));
        pos += slot + spacing;
    }
}

// ---- grid

void GridLayoutGroup::HashSettings(Hash& hash) const {
    hash.Add(cellSize);
    hash.Add(spacing);
    hash.Add(static_cast<int>(startCorner));
    hash.Add(static_cast<int>(startAxis));
    hash.Add(static_cast<int>(constraint));
    hash.Add(constraintCount);
}

// Needs n >= 1; both callers return early on an empty list. The first part finds the line length,
// the second recounts the lines from n.
void GridLayoutGroup::Extent(int n, Vec2 size, int& columns, int& rows, int& perMain) const {
    const auto fit = [](float room, float cell, float gap) {
        // Room 320, cell 100 and gap 10 give 330 / 110 = 3 cells. A step of zero or less cannot be
        // divided by, so it counts as one cell.
        const float step = cell + gap;
        if (step <= 0) return 1;
        // The last cell needs no gap after it; the epsilon keeps an exact fit from losing one.
        return std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / step)));
    };
    if (constraint == Constraint::FixedColumnCount) {
        columns = Count();
        rows = CeilDiv(n, columns);
    } else if (constraint == Constraint::FixedRowCount) {
        rows = Count();
        columns = CeilDiv(n, rows);
    } else {
        columns = fit(size.x - padding.left - padding.right, cellSize.x, spacing.x);
        rows = fit(size.y - padding.top - padding.bottom, cellSize.y, spacing.y);
    }
    perMain = std::max(1, startAxis == Axis::Horizontal ? columns : rows);
    // Only as many lines as the cells fill; a short last line does not widen the grid.
    if (startAxis == Axis::Horizontal) {
        // Seven cells with perMain 3 make 3 columns and 3 rows; two cells make 2 columns and 1
        // row.
        columns = std::min(perMain, n);
        rows = CeilDiv(n, perMain);
    } else {
        rows = std::min(perMain, n);
        columns = CeilDiv(n, perMain);
    }
}

Vec2 GridLayoutGroup::ContentSize(std::span<const Item> list, Vec2 size) const {
    const Vec2 pad{padding.left + padding.right, padding.top + padding.bottom};
    if (list.empty()) return pad;
    int columns = 0, rows = 0, perMain = 1;
    Extent(static_cast<int>(list.size()), size, columns, rows, perMain);
    return {pad.x + static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x,
            pad.y + static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
}

void GridLayoutGroup::Arrange(std::span<const Item> list, Vec2 size) const {
    if (list.empty()) return;
    const int n = static_cast<int>(list.size());
    int columns = 0, rows = 0, perMain = 1;
    Extent(n, size, columns, rows, perMain);
    const Vec2 required{static_cast<float>(columns) * cellSize.x + static_cast<float>(columns - 1) * spacing.x,
                        static_cast<float>(rows) * cellSize.y + static_cast<float>(rows - 1) * spacing.y};
    const Vec2 inner{size.x - padding.left - padding.right, size.y - padding.top - padding.bottom};
    // Alignment shifts the grid as one block; cells in a short last line are not aligned on their
    // own.
    const Vec2 start{padding.left + (inner.x - required.x) * AlignX(childAlignment),
                     padding.top + (inner.y - required.y) * AlignY(childAlignment)};
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int x = startAxis == Axis::Horizontal ? i % perMain : i / perMain;
        int y = startAxis == Axis::Horizontal ? i / perMain : i % perMain;
        // Mirrors the index within the used columns: in a grid of 3, cell 3 has x = 0 and moves to
        // x = 2, so a short last row hugs the right side.
        if (fromRight) x = columns - 1 - x;
        if (fromBottom) y = rows - 1 - y;
        const Vec2 offset{start.x + static_cast<float>(x) * (cellSize.x + spacing.x),
                          start.y + static_cast<float>(y) * (cellSize.y + spacing.y)};
        Place(*list[static_cast<size_t>(i)].rect, offset, cellSize);
    }
}

}  // namespace engine::ui
