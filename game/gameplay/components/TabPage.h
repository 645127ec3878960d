#pragma once
// A tab button: reports the tab it stands for when tapped and shows whether it is the current
// one. The screens keep the marks: after a tab change they call SetSelected on every button.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <functional>

namespace Tessarin::Corvantine::Gameplay::Components {

template <class T>
class TabPage : public engine::Component {
public:
    // Authored.
    T currentTab{};
    const engine::render::Sprite* tabIcon = nullptr;
    const engine::render::Sprite* selectedTabIcon = nullptr;
    std::function<void(T)> onTabSelected;  // bound to the screen's tab handler

    T CurrentTab() const { return currentTab; }

    void SetSelected(bool selected) {
        auto* image = gameObject().template GetComponent<engine::ui::Image>();
        if (!image) return;
        image->sprite = selected ? selectedTabIcon : tabIcon;
        isSelected = selected;
    }
    bool IsSelected() const { return isSelected; }

    void OnClickButton() {
        if (onTabSelected) onTabSelected(currentTab);
    }

protected:
    // Start: the button of the same object calls OnClickButton from now on.
    void Start() override {
        if (auto* b = gameObject().template GetComponent<engine::ui::Button>())
            b->AddListener([this] { OnClickButton(); });
    }

private:
    bool isSelected = false;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
