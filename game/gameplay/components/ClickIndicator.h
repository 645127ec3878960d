#pragma once
// A marker bobbing above a tappable thing. It pops in and out (0.3 s) as its place controller
// asks; a change asked for mid-animation is played once the running one ends, so the marker
// always settles in the last wanted state.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace Tessarin::Corvantine::Gameplay::Components {

class ClickIndicator : public engine::Component {
public:
    engine::Ref<engine::GameObject> indicator;  // authored: the visible marker

    void ShowIndicator(bool show);
    bool IsShown() const { return isShown; }
    float OriginalScale() const { return originalScale; }

protected:
    // Before the first frame: hidden at scale 0, bobbing 0.2 up and down every 0.4 s.
    void Start() override;

private:
    engine::Routine AnimateIndicator();

    bool isShown = false;
    float originalScale = 1;
    engine::RoutineHandle animating;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
