#include "kits/iap/PurchaseConfirmOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <utility>

namespace kits::iap {

namespace {
constexpr engine::Color Dim{0, 0, 0, 0.6f};
constexpr engine::Color Card{0.97f, 0.97f, 0.98f, 1};
constexpr engine::Color Ink{0.12f, 0.12f, 0.15f, 1};
constexpr engine::Color BuyColor{0.16f, 0.55f, 0.95f, 1};
constexpr engine::Color CancelColor{0.82f, 0.83f, 0.86f, 1};

engine::GameObject& AddBox(engine::GameObject& parent, const char* name, engine::Vec2 position, engine::Vec2 size) {
    engine::GameObject& go = parent.scene().CreateObject(name, &parent);
    go.AddComponent<engine::ui::RectTransform>().Anchor({0.5f, 0.5f}, position, size);
    return go;
}

void AddText(engine::GameObject& parent, const std::string& text, float size, engine::Color color, bool bold) {
    engine::GameObject& go = parent.scene().CreateObject("Text", &parent);
    go.AddComponent<engine::ui::RectTransform>().Stretch();
    auto& label = go.AddComponent<engine::ui::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.bold = bold;
    label.raycastTarget = false;
}

engine::ui::Button& AddButton(engine::GameObject& card, const char* name, const char* text, float x,
                              engine::Color color, engine::Color ink) {
    engine::GameObject& go = AddBox(card, name, {x, -170}, {300, 120});
    auto& image = go.AddComponent<engine::ui::Image>();
    image.shape = engine::render::ShapeKind::RoundedRect;
    image.radius = 30;
    image.color = color;
    auto& button = go.AddComponent<engine::ui::Button>();
    button.normalColor = color;
    AddText(go, text, 52, ink, true);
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
    GameObject& root = scene.CreateObject(ObjectName);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = SortingOrder;
    root.AddComponent<CanvasScaler>();

    GameObject& backdrop = scene.CreateObject("Backdrop", &root);
    backdrop.AddComponent<RectTransform>().Stretch();
    backdrop.AddComponent<Image>().color = Dim;  // a raycast target: nothing below takes the tap

    GameObject& card = AddBox(backdrop, "Card", {0, 0}, {800, 560});
    auto& cardImage = card.AddComponent<Image>();
    cardImage.shape = render::ShapeKind::RoundedRect;
    cardImage.radius = 40;
    cardImage.color = Card;
    AddText(AddBox(card, "Title", {0, 170}, {720, 90}), title, 58, Ink, true);
    AddText(AddBox(card, "Price", {0, 60}, {720, 80}), price, 52, Ink, false);
    AddText(AddBox(card, "Store", {0, -40}, {720, 60}), "Local test store", 36, {0.45f, 0.45f, 0.5f, 1}, false);

    auto& overlay = root.AddComponent<PurchaseConfirmOverlay>();
    overlay.onAnswer = std::move(onAnswer);
    const Ref<PurchaseConfirmOverlay> ref(&overlay);
    AddButton(card, BuyButtonName, "Buy", 170, BuyColor, Color::White()).AddListener([ref] {
        if (auto* o = ref.Get()) o->Choose(true);
    });
    AddButton(card, CancelButtonName, "Cancel", -170, CancelColor, Ink).AddListener([ref] {
        if (auto* o = ref.Get()) o->Choose(false);
    });
    eng.EndBuild();
    return overlay;
}

void PurchaseConfirmOverlay::Choose(bool buy) {
    if (answered) return;
    answered = true;
    auto callback = std::move(onAnswer);
    onAnswer = nullptr;
    engine().Destroy(gameObject());
    if (callback) callback(buy);
}

}  // namespace kits::iap
