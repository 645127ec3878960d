/*
 * Holds the shared behaviour of item cells: binding the context and icon, the selected mark and
 * the pop-in. The mark's active state is itself the selection, with no separate flag, so a cell
 * without a mark never reads as selected.
 */
#include "game/gameplay/components/ItemCell.h"

#include "engine/core/Engine.h"
#include "engine/tween/Shortcuts.h"

namespace Tessarin::Corvantine::Gameplay::Components {

namespace {
constexpr float PopFrom = 0.2f;
}

void ItemCell::Bind(Core::System::BaseContext* ctx, const engine::render::Sprite* sprite) {
    context = ctx;
    if (auto* i = icon.Get()) i->sprite = sprite;
}

void ItemCell::SetSelected(bool selected) {
    if (auto* s = selectedIndicator.Get()) s->SetActive(selected);
}

bool ItemCell::IsSelected() const {
    const auto* s = selectedIndicator.Get();
    return s && s->activeSelf();
}

void ItemCell::FadeIn(float duration, float delay) {
    auto* r = rect.Get();
    if (!r) return;
    engine::GameObject& o = r->gameObject();
    // Shrunk before the delay starts, so a cell waiting its turn doesn't show at full size first.
    o.transform().SetLocalScale({PopFrom, PopFrom, 1});
    engine::tween::Scale(o, engine::Vec3{1, 1, 1}, duration).SetEase(engine::tween::Ease::OutBack).SetDelay(delay);
}

void ItemCell::StopPopIn(bool fullSize) {
    auto* r = rect.Get();
    if (!r) return;
    engine::GameObject& o = r->gameObject();
    // Tweens are found by their target object, the same one FadeIn scales, and a delayed one would
    // otherwise still change the scale later.
    engine().Tweens().KillTarget(&o);
    if (fullSize) o.transform().SetLocalScale({1, 1, 1});
}

}  // namespace Tessarin::Corvantine::Gameplay::Components
