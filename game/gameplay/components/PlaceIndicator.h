#pragma once
// A district map's marker of a place: it shows the icon of the place's type.
#include "engine/render/SpriteRenderer.h"
#include "game/core/data/so/Location.h"
#include "game/gameplay/components/ClickIndicator.h"

#include <memory>
#include <vector>

namespace Tessarin::Corvantine::Gameplay::Components {

class PlaceIndicator : public ClickIndicator {
public:
    // Authored.
    std::shared_ptr<const Core::Data::SO::Location> location;
    std::vector<engine::Color> icons;  // by the place's LocationType, drawn as tinted shapes
    engine::Ref<engine::render::SpriteRenderer> icon;

    const std::shared_ptr<const Core::Data::SO::Location>& Location() const { return location; }

protected:
    void Start() override;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
