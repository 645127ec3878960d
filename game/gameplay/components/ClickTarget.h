#pragma once
// A tappable world object, known by its identifier. The object needs a 2D collider: the camera's
// pick finds colliders on the "Clickable" layer, where this component moves its object.
#include "engine/core/Component.h"

#include <string>

namespace Tessarin::Corvantine::Gameplay::Components {

class ClickTarget : public engine::Component {
public:
    std::string identifier;  // authored

    const std::string& Identifier() const { return identifier; }
    void SetIdentifier(std::string id) { identifier = std::move(id); }

protected:
    // Before the first frame: onto the layer the camera's pick looks at.
    void Start() override;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
