#pragma once
// A canvas's elements as the UI walk finds them, kept between frames while the hierarchy stands
// still (Engine::HierarchyVersion): parents first, each with its parts. Only UILayout uses it.
#include "engine/ui/UILayout.h"

#include <cstdint>
#include <vector>

namespace engine::ui {

struct PlannedElement {
    GameObject* object = nullptr;
    ElementParts parts;
    int32_t parent = -1;  // element index; -1 for the canvas object itself (the first)
    uint32_t end = 0;     // one past its subtree's last element
    bool operator==(const PlannedElement&) const = default;
};

// What the walk under way worked out for an element, handed to its children.
struct ElementState {
    Rect rect;
    Affine2 matrix;  // parent canvas space to this element's, before its own rectangle
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
};

struct CanvasWalkPlan {
    std::vector<PlannedElement> elements;
    std::vector<ElementState> states;   // per element, the walk under way
    std::vector<PlannedElement> check;  // checked builds: planned afresh, to compare
    uint64_t version = 0;
    bool built = false;
    int walking = 0;  // walks under way: one inside another takes the plain way, leaving these be
};

}  // namespace engine::ui
