#pragma once
// Beside a canvas scaler: tall, narrow screens scale the interface with their width, the rest
// with their height. Decided at start and again when the window changes size.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace Tessarin::Corvantine::Core::Utilities {

class UIScaler : public engine::Component {
public:
    // Below this width / height ratio the width drives the scale.
    static constexpr float WidthMatchBelowRatio = 0.6f;

    // Sets the scaler's match value for that screen size; 0 for either uses the real screen.
    void RefreshScaler(int width, int height);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    engine::Vec2 seenScreen;
};

}  // namespace Tessarin::Corvantine::Core::Utilities
