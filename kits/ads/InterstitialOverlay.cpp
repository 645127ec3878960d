/*
 * Builds a full-screen test ad on its own canvas in the persistent scene and takes it away again.
 * A tap on the backdrop and the countdown in Update both lead to Close, which tells the owner,
 * while Dismiss removes the overlay silently. The closed flag is shared by these paths, so
 * whichever comes first wins and the callback runs at most once.
 */
#include "kits/ads/InterstitialOverlay.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIBuilder.h"

#include <utility>

namespace kits::ads {

namespace {
constexpr engine::Color Backdrop{0.06f, 0.06f, 0.09f, 0.97f};
constexpr engine::Color Badge{0.98f, 0.76f, 0.18f, 1};
constexpr engine::Color Ink{0.15f, 0.15f, 0.18f, 1};
constexpr engine::Color Soft{1, 1, 1, 0.7f};

}  // namespace

InterstitialOverlay& InterstitialOverlay::Build(engine::Engine& eng, double seconds, std::function<void()> onClosed) {
    using namespace engine;
    using namespace engine::ui;
    Scene& scene = eng.Scenes().PersistentScene();
    eng.BeginBuild();
    GameObject& root = AddCanvas(scene, ObjectName, SortingOrder);

    // The whole screen is the close button: nothing below can be touched while it shows.
    GameObject& backdrop = AddPanel(root, "Backdrop", Backdrop);
    auto& button = backdrop.AddComponent<Button>();
    button.normalColor = Backdrop;

    GameObject& badge = AddDecoration(backdrop, "Badge", Badge, render::ShapeKind::RoundedRect, 40);
    AddRect(badge).Anchor({0.5f, 0.5f}, {0, 120}, {360, 220});
    AddLabel(badge, "Label", "Ad", 150, Ink).bold = true;
    AddLabel(AddBox(backdrop, "Caption", {0, -120}, {1000, 100}), "Text", "Test interstitial", 56);
    AddLabel(AddBox(backdrop, "Hint", {0, -240}, {1000, 80}), "Text", "Tap to close", 44, Soft);

    auto& overlay = root.AddComponent<InterstitialOverlay>();
    overlay.secondsLeft = seconds;
    overlay.onClosed = std::move(onClosed);
    // The closing tap is the ad's: neither it nor what follows it in its frame reaches below.
    button.AddListener([ref = Ref<InterstitialOverlay>(&overlay), &eng] {
        // The listener holds a Ref instead of a pointer, so a tap that arrives once the overlay is
        // gone or already closed leaves the gesture alone.
        auto* o = ref.Get();
        if (!o || o->Closed()) return;
        eng.UIEvents().SwallowGesture();
        o->Close();
    });
    eng.EndBuild();
    return overlay;
}

void InterstitialOverlay::Update() {
    secondsLeft -= engine().Clock().unscaledDeltaTime;
    // With 5 seconds and steps of 0.5 the tenth update reaches 0 and closes; a start of 0 or less
    // closes on the first update.
    if (secondsLeft <= 0) Close();
}

void InterstitialOverlay::Close() {
    if (closed) return;
    // Set before the callback runs, so a callback that calls Close or Dismiss again returns at
    // once.
    closed = true;
    // Moved to a local so the call does not depend on the member, which is then cleared because a
    // moved-from std::function has no specified content.
    auto callback = std::move(onClosed);
    onClosed = nullptr;
    engine().Destroy(gameObject());
    if (callback) callback();
}

void InterstitialOverlay::Dismiss() {
    if (closed) return;
    closed = true;
    // Dropping the callback also releases whatever it captured.
    onClosed = nullptr;
    engine().Destroy(gameObject());
}

}  // namespace kits::ads
