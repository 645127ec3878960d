#pragma once
// The tab button of the wardrobe and the boutique; the tutorials switch single tabs on and off.
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "game/core/data/TabType.h"
#include "game/gameplay/components/TabPage.h"

namespace Tessarin::Corvantine::Gameplay::Components {

class DressTab : public TabPage<Contexts::TabType> {
public:
    void SetEnable(bool enable) {
        if (auto* b = button.Get()) b->interactable = enable;
    }
    engine::ui::Button* Button() const { return button.Get(); }

protected:
    void Awake() override { button = gameObject().GetComponent<engine::ui::Button>(); }

private:
    engine::Ref<engine::ui::Button> button;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
