#pragma once
// Taps on item cells, announced on the scene's bus of the cell.
#include "engine/core/Math.h"
#include "game/core/data/so/wardrobe/ClothItem.h"
#include "game/core/system/IEvent.h"

#include <string>

namespace Tessarin::Corvantine::Gameplay::Components {

// A wardrobe item id, or a skin name.
struct ItemClick : Core::System::IEvent {
    explicit ItemClick(std::string id) : Id(std::move(id)) {}
    std::string Id;
};

struct ColorClick : Core::System::IEvent {
    explicit ColorClick(engine::Color color) : Color(color) {}
    engine::Color Color;
};

// The item lives in the catalogue the screen was given, which outlives its cells.
struct ShopClick : Core::System::IEvent {
    explicit ShopClick(const Core::Data::SO::Wardrobe::ClothItem* item) : Item(item) {}
    const Core::Data::SO::Wardrobe::ClothItem* Item;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
