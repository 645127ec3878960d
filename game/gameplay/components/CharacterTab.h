#pragma once
// A tab button of character creation, with the captions of the rows its tab shows.
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "game/core/data/CharTabType.h"
#include "game/gameplay/components/TabPage.h"

#include <string>

namespace Tessarin::Corvantine::Gameplay::Components {

class CharacterTab : public TabPage<Services::CharTabType> {
public:
    // Authored.
    std::string labelColor;  // empty: the tab has no colour row
    std::string labelItems;

    const std::string& LabelColor() const { return labelColor; }
    const std::string& LabelItems() const { return labelItems; }
    void SetEnable(bool enable) {
        if (auto* b = button.Get()) b->interactable = enable;
    }
    bool IsEnabled() const { return button && button->interactable; }

protected:
    void Awake() override { button = gameObject().GetComponent<engine::ui::Button>(); }

private:
    engine::Ref<engine::ui::Button> button;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
