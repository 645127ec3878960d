/*
 * Builds the objects of one banner: a root with its own canvas, a strip along the chosen screen
 * edge, and inside it a badge and a caption with the unit id. It keeps no state between calls. All
 * parts hang below the returned root, which is the one handle needed to remove them.
 */
#include "kits/ads/BannerStrip.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace kits::ads {

namespace {
constexpr engine::Color StripColor{0.96f, 0.96f, 0.93f, 1};
constexpr engine::Color BadgeColor{0.98f, 0.76f, 0.18f, 1};
constexpr engine::Color InkColor{0.15f, 0.15f, 0.18f, 1};
constexpr float AdaptiveWidth = 1080;
constexpr float StandardWidth = 960;
}  // namespace

// Each call adds another strip without looking for an existing one; BannerAd checks its own
// reference first.
engine::GameObject& BannerStrip::Build(engine::Engine& eng, const BannerConfig& config, std::string_view adUnitId) {
    using namespace engine;
    using namespace engine::ui;
    Scene& scene = eng.Scenes().PersistentScene();
    GameObject& root = scene.CreateObject(ObjectName);
    auto& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = SortingOrder;
    root.AddComponent<CanvasScaler>();

    const bool top = config.Position == BannerPosition::TopCenter;
    const float width = config.Size == BannerSize::Adaptive ? AdaptiveWidth : StandardWidth;
    GameObject& strip = scene.CreateObject("Strip", &root);
    auto& rect = strip.AddComponent<RectTransform>();
    // The pivot sits on the same edge as the anchors, so the strip grows inwards: at the top, both
    // have y = 1 and the height extends downwards.
    rect.pivot = {0.5f, top ? 1.0f : 0.0f};
    // Adaptive anchors to both side edges (0 and 1), so its extra width is 0 and it follows the
    // canvas. Standard puts both anchors at 0.5, so sizeDelta gives the full width of 960.
    rect.anchorMin = {config.Size == BannerSize::Adaptive ? 0.0f : 0.5f, top ? 1.0f : 0.0f};
    rect.anchorMax = {config.Size == BannerSize::Adaptive ? 1.0f : 0.5f, top ? 1.0f : 0.0f};
    rect.sizeDelta = {config.Size == BannerSize::Adaptive ? 0.0f : width, Height};
    strip.AddComponent<Image>().color = StripColor;  // blocks taps, as a real banner does

    GameObject& badge = scene.CreateObject("Badge", &strip);
    badge.AddComponent<RectTransform>().Anchor({0, 0.5f}, {70, 0}, {100, 70});
    auto& badgeImage = badge.AddComponent<Image>();
    badgeImage.shape = render::ShapeKind::RoundedRect;
    badgeImage.radius = 14;
    badgeImage.color = BadgeColor;
    // Leaves taps on the badge to the strip's image behind it.
    badgeImage.raycastTarget = false;

    GameObject& label = scene.CreateObject("Label", &badge);
    label.AddComponent<RectTransform>().Stretch();
    auto& labelText = label.AddComponent<Text>();
    labelText.text = "Ad";
    labelText.fontSize = 44;
    labelText.bold = true;
    labelText.color = InkColor;

    GameObject& caption = scene.CreateObject("Caption", &strip);
    // The left inset of 150 keeps the text clear of the badge.
    caption.AddComponent<RectTransform>().Stretch(150, 0, 30, 0);
    auto& captionText = caption.AddComponent<Text>();
    // The view is copied into a string, so the caption does not depend on the caller's buffer.
    captionText.text = "Test banner  " + std::string(adUnitId);
    captionText.fontSize = 38;
    captionText.align = render::TextAlign::Left;
    captionText.color = InkColor;
    return root;
}

}  // namespace kits::ads
