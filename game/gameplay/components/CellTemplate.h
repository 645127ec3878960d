#pragma once
// A cell template: makes one cell under a parent, named, and returns its component. Screens hold
// one per list and call it for each entry, as an engine instantiates a prefab.
#include "engine/core/GameObject.h"

#include <functional>
#include <string>

namespace Tessarin::Corvantine::Gameplay::Components {

template <class Cell>
using CellTemplate = std::function<Cell&(engine::GameObject& parent, const std::string& name)>;

}  // namespace Tessarin::Corvantine::Gameplay::Components
