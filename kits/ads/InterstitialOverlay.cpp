#include "kits/ads/InterstitialOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

#include <utility>

namespace kits::ads {

namespace {
constexpr engine::Color Backdrop{0.06f, 0.06f, 0.09f, 0.97f};
constexpr engine::Color Badge{0.98f, 0.76f, 0.18f, 1};
constexpr engine::Color Ink{0.15f, 0.15f, 0.18f, 1};
constexpr engine::Color Soft{1, 1, 1, 0.7f};

engine::ui::Text& AddText(engine::GameObject& parent, const char* name, const char* text, float size,
                          engine::Color color) {
    engine::GameObject& go = parent.scene().CreateObject(name, &parent);
    go.AddComponent<engine::ui::RectTransform>().Stretch();
    auto& label = go.AddComponent<engine::ui::Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    return label;
}
}  // namespace

InterstitialOverlay& InterstitialOverlay::Build(engine::Engine& eng, double seconds, std::function<void()> onClosed) {
    using namespace engine;
    using namespace engine::ui;
    Scene& scene = eng.Scenes().PersistentScene();
    eng.BeginBuild();
    GameObject& root = scene.CreateObject(ObjectName);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = SortingOrder;
    root.AddComponent<CanvasScaler>();

    // The whole screen is the close button: nothing below can be touched while it shows.
    GameObject& backdrop = scene.CreateObject("Backdrop", &root);
    backdrop.AddComponent<RectTransform>().Stretch();
    backdrop.AddComponent<Image>().color = Backdrop;
    auto& button = backdrop.AddComponent<Button>();
    button.normalColor = Backdrop;

    GameObject& badge = scene.CreateObject("Badge", &backdrop);
    badge.AddComponent<RectTransform>().Anchor({0.5f, 0.5f}, {0, 120}, {360, 220});
    auto& badgeImage = badge.AddComponent<Image>();
    badgeImage.shape = render::ShapeKind::RoundedRect;
    badgeImage.radius = 40;
    badgeImage.color = Badge;
    badgeImage.raycastTarget = false;
    AddText(badge, "Label", "Ad", 150, Ink).bold = true;

    GameObject& caption = scene.CreateObject("Caption", &backdrop);
    caption.AddComponent<RectTransform>().Anchor({0.5f, 0.5f}, {0, -120}, {1000, 100});
    AddText(caption, "Text", "Test interstitial", 56, Color::White());
    GameObject& hint = scene.CreateObject("Hint", &backdrop);
    hint.AddComponent<RectTransform>().Anchor({0.5f, 0.5f}, {0, -240}, {1000, 80});
    AddText(hint, "Text", "Tap to close", 44, Soft);

    auto& overlay = root.AddComponent<InterstitialOverlay>();
    overlay.secondsLeft = seconds;
    overlay.onClosed = std::move(onClosed);
    button.AddListener([ref = Ref<InterstitialOverlay>(&overlay)] {
        if (auto* o = ref.Get()) o->Close();
    });
    eng.EndBuild();
    return overlay;
}

void InterstitialOverlay::Update() {
    secondsLeft -= engine().Clock().unscaledDeltaTime;
    if (secondsLeft <= 0) Close();
}

void InterstitialOverlay::Close() {
    if (closed) return;
    closed = true;
    auto callback = std::move(onClosed);
    onClosed = nullptr;
    engine().Destroy(gameObject());
    if (callback) callback();
}

void InterstitialOverlay::Dismiss() {
    if (closed) return;
    closed = true;
    onClosed = nullptr;
    engine().Destroy(gameObject());
}

}  // namespace kits::ads
