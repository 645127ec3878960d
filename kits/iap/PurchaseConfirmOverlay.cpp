/*
 * Builds the confirm card for a purchase and reports the player's choice to whoever asked for it.
 * Build lays out the canvas, backdrop, labels and two buttons, then stores the callback in the
 * overlay component on the root object. Both buttons lead to Choose, which takes the overlay down
 * and passes on true for Buy or false for Cancel.
 */
#include "kits/iap/PurchaseConfirmOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIBuilder.h"

#include <utility>

namespace kits::iap {

namespace {
constexpr engine::Color Dim{0, 0, 0, 0.6f};
constexpr engine::Color Card{0.97f, 0.97f, 0.98f, 1};
constexpr engine::Color Ink{0.12f, 0.12f, 0.15f, 1};
constexpr engine::Color BuyColor{0.16f, 0.55f, 0.95f, 1};
constexpr engine::Color CancelColor{0.82f, 0.83f, 0.86f, 1};

engine::ui::Button& AddChoice(engine::GameObject& card, const char* name, const char* text, float x,
                              engine::Color color, engine::Color ink) {
    // The buttons sit at x 170 and -170 and are 300 wide, which leaves a gap of 40 between them.
    auto& button = engine::ui::AddButton(card, name, text, color, {x, -170}, {300, 120});
    // Relies on AddButton making a child named "Label" that carries a Text; both lookups are
    // dereferenced unchecked.
    button.gameObject().Find("Label")->GetComponent<engine::ui::Text>()->color = ink;
    return button;
}
}  // namespace

PurchaseConfirmOverlay& PurchaseConfirmOverlay::Build(engine::Engine& eng, const std::string& title,
                                                      const std::string& price,
                                                      std::function<void(bool buy)> onAnswer) {
    using namespace engine;
    using namespace engine::ui;
    Scene& scene = eng.Scenes().PersistentScene();
    eng.BeginBuild();
    GameObject& root = AddCanvas(scene, ObjectName, SortingOrder);
    GameObject& backdrop = AddPanel(root, "Backdrop", Dim);  // a raycast target: nothing below takes the tap

    GameObject& card = AddPanel(backdrop, "Card", Card, render::ShapeKind::RoundedRect, 40);
    AddRect(card).Anchor({0.5f, 0.5f}, {0, 0}, {800, 560});
    AddLabel(AddBox(card, "Title", {0, 170}, {720, 90}), "Text", title, 58, Ink).bold = true;
    AddLabel(AddBox(card, "Price", {0, 60}, {720, 80}), "Text", price, 52, Ink);
    AddLabel(AddBox(card, "Store", {0, -40}, {720, 60}), "Text", "Local test store", 36, {0.45f, 0.45f, 0.5f, 1});

    auto& overlay = root.AddComponent<PurchaseConfirmOverlay>();
    overlay.onAnswer = std::move(onAnswer);
    // The listeners hold a Ref instead of a raw pointer, so a click that arrives after the overlay
    // is gone finds null and does nothing.
    const Ref<PurchaseConfirmOverlay> ref(&overlay);
    AddChoice(card, BuyButtonName, "Buy", 170, BuyColor, Color::White()).AddListener([ref] {
        if (auto* o = ref.Get()) o->Choose(true);
    });
    AddChoice(card, CancelButtonName, "Cancel", -170, CancelColor, Ink).AddListener([ref] {
        if (auto* o = ref.Get()) o->Choose(false);
    });
    eng.EndBuild();
    return overlay;
}

void PurchaseConfirmOverlay::Choose(bool buy) {
    // Set before anything else runs, so a second tap, or a call to Choose from inside the
    // callback, cannot answer twice.
    if (answered) return;
    answered = true;
    // Moved to a local so the callback does not depend on this component once destruction is
    // requested. The owner is called last, after the last use of any member.
    auto callback = std::move(onAnswer);
    onAnswer = nullptr;
    engine().Destroy(gameObject());
    if (callback) callback(buy);
}

}  // namespace kits::iap
