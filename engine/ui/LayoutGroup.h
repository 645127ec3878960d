#pragma once
// Layout groups: place the active children of an element in a row, a column or a grid.
// Children are anchored at the group's top-left corner; their anchoredPosition (and, where
// the group controls it, their sizeDelta) is written. Sizes are canvas units, offsets inside
// the group run right and down from its top-left corner.
//
// A group lays out in LateUpdate only when something it depends on changed: its settings,
// its own size, a child added, removed, activated or resized. A quiet frame computes a small
// signature and allocates nothing. ForceRebuild() lays out at once (after spawning cells,
// before reading their positions).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>
#include <span>
#include <vector>

namespace engine::ui {

class RectTransform;

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

// Per-child overrides. A negative value is unset. A child the group controls on an axis takes
// max(min, preferred) there; with neither set that is 0, so set preferred on controlled cells.
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;  // the group leaves this child alone
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
};

class LayoutGroup : public Component {
public:
    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // Lays out now, whatever the dirty check says.
    void ForceRebuild();
    // Lays out at the next LateUpdate.
    void SetDirty() { dirty = true; }
    // The size the children need, padding included (what a ContentSizeFitter applies).
    Vec2 PreferredSize();
    // How many times the children were laid out (tests, profiling).
    int RebuildCount() const { return rebuilds; }

    // Before the default order, so scroll views and game code read this frame's positions.
    int ExecutionOrder() const override { return -100; }

    // FNV-1a over the values a layout depends on.
    struct Hash {
        uint64_t value = 14695981039346656037ull;
        void Bytes(const void* data, size_t size);
        void Add(float f) { Bytes(&f, sizeof f); }
        void Add(int i) { Bytes(&i, sizeof i); }
        void Add(bool b) { Add(b ? 1 : 0); }
        void Add(Vec2 v) {
            Add(v.x);
            Add(v.y);
        }
        void Add(const void* p) { Bytes(&p, sizeof p); }
    };

    struct Item {
        RectTransform* rect = nullptr;
        Vec2 min;        // min size, 0 when unset
        Vec2 preferred;  // max(min, preferred), 0 when unset
        Vec2 current;    // its size now (anchors collapsed: its sizeDelta)
    };

protected:
    void OnEnable() override { dirty = true; }
    void LateUpdate() override;

    // The content size including padding, given the group's current size.
    virtual Vec2 ContentSize(std::span<const Item> items, Vec2 size) const = 0;
    virtual void Arrange(std::span<const Item> items, Vec2 size) const = 0;
    virtual void HashSettings(Hash& hash) const = 0;

    // Puts a child's top-left corner at offset (right and down from the group's top-left).
    static void Place(RectTransform& rect, Vec2 offset, Vec2 size);
    static float AlignX(TextAnchor a) { return static_cast<float>(static_cast<int>(a) % 3) / 2; }
    static float AlignY(TextAnchor a) { return static_cast<float>(static_cast<int>(a) / 3) / 2; }  // 0 top

private:
    // Lays out when the signature moved (or dirty); returns whether it did.
    bool RebuildIfNeeded();
    void Rebuild();
    void Collect();
    uint64_t Signature() const;
    Vec2 OwnSize() const;

    std::vector<Item> items;  // reused between rebuilds
    uint64_t lastSignature = 0;
    bool dirty = true;
    int rebuilds = 0;
};

// A row (horizontal) or a column (vertical).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;

protected:
    explicit HorizontalOrVerticalLayoutGroup(int axis_) : axis(axis_) {}
    Vec2 ContentSize(std::span<const Item> items, Vec2 size) const override;
    void Arrange(std::span<const Item> items, Vec2 size) const override;
    void HashSettings(Hash& hash) const override;

private:
    bool Controls(int a) const { return a == 0 ? childControlWidth : childControlHeight; }
    bool Expands(int a) const { return a == 0 ? childForceExpandWidth : childForceExpandHeight; }
    float ChildSize(const Item& item, int a) const;
    int axis;  // 0: along x, 1: along y
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(0) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(1) {}
};

// Cells of one size, filled row by row (startAxis Horizontal) or column by column from
// startCorner. Flexible fits as many columns (rows) as the group's width (height) holds;
// its preferred size is the grid that makes, so a vertical fitter grows with the rows.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;  // columns or rows, at least 1

protected:
    Vec2 ContentSize(std::span<const Item> items, Vec2 size) const override;
    void Arrange(std::span<const Item> items, Vec2 size) const override;
    void HashSettings(Hash& hash) const override;

private:
    int Count() const { return constraintCount < 1 ? 1 : constraintCount; }
    // Columns and rows the n cells take in a group of this size; perMain is the count along
    // the start axis before the next row (column) begins.
    void Extent(int n, Vec2 size, int& columns, int& rows, int& perMain) const;
};

}  // namespace engine::ui
