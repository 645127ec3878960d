#pragma once
// What every item cell shares: its icon, its selected mark, its rectangle (popped in when a tab
// shows) and the context whose bus hears its taps. Subclasses add the value and the event.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/system/BaseContext.h"

namespace Tessarin::Corvantine::Gameplay::Components {

class ItemCell : public engine::Component {
public:
    // Authored.
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<engine::GameObject> selectedIndicator;
    engine::Ref<engine::ui::RectTransform> rect;

    // Bound to the cell's button.
    virtual void ClickItem() = 0;
    void SetSelected(bool selected);
    bool IsSelected() const;
    // After `delay` seconds the rectangle grows from 0.2 (at once) to full size (OutBack).
    void FadeIn(float duration, float delay);
    // The list screens' pop-in of a newly shown tab: cell `index` of the list starts a step after
    // the one before it.
    void PopIn(size_t index) { FadeIn(PopInDuration, PopInStep * static_cast<float>(index)); }
    static constexpr float PopInDuration = 0.2f;
    static constexpr float PopInStep = 0.01f;
    // Stops the pop-in where it is and shows the cell at full size.
    void StopPopIn(bool fullSize);

protected:
    void Bind(Core::System::BaseContext* ctx, const engine::render::Sprite* sprite);
    engine::Ref<Core::System::BaseContext> context;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
