#pragma once
// Where flying currency lands: the HUD answers with its flights and the label of each currency.
#include "game/core/data/Attribute.h"

namespace engine::ui {
class RectTransform;
}

namespace Tessarin::Corvantine::Gameplay::Components {

class CurrencyAnimation;

class CurrencyTargets {
public:
    virtual CurrencyAnimation* Flights() const = 0;
    virtual engine::ui::RectTransform* LabelOf(Core::Data::Attribute type) const = 0;

protected:
    ~CurrencyTargets() = default;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
