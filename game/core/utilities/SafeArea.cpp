/*
 * Sets a panel's offsets so that it stays inside the screen's safe area, with extra room at the
 * top while a banner is wanted. Start finds the panel and its canvas, fits once and listens for
 * banner events; each frame the current inputs are compared with those of the last fit, and a
 * difference triggers another. Banner state is not part of that comparison, so its changes arrive
 * through the event.
 */
#include "game/core/utilities/SafeArea.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UILayout.h"
#include "game/core/services/DBG.h"
#include "game/core/system/GameInstance.h"

#include <charconv>
#include <string>

namespace Tessarin::Corvantine::Core::Utilities {

using engine::Rect;
using engine::Vec2;
using Services::DBG;

namespace {

std::string Fixed2(float value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, 2);
    return std::string(buf, r.ptr);
}

std::string Shortest(float value) {
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, value);
    return std::string(buf, r.ptr);
}

std::string RectText(const Rect& r) {
    return "(x:" + Fixed2(r.x) + ", y:" + Fixed2(r.y) + ", width:" + Fixed2(r.w) + ", height:" + Fixed2(r.h) + ")";
}

// The panel's edges relative to its anchors, as its lower-left and upper-right corner offsets.
void SetOffsets(engine::ui::RectTransform& rect, Vec2 lowerLeft, Vec2 upperRight) {
    const Vec2 size = upperRight - lowerLeft;
    rect.sizeDelta = size;
    // The anchored position locates the pivot, so the lower-left offset moves by the pivot's share
    // of the size: offsets 10 and -30 on one axis with pivot 0.5 give size -40 and position -10.
    rect.anchoredPosition = {lowerLeft.x + size.x * rect.pivot.x, lowerLeft.y + size.y * rect.pivot.y};
}

}  // namespace

void SafeArea::Start() {
    rectTransform = gameObject().GetComponent<engine::ui::RectTransform>();
    canvas = engine::ui::UILayout::FindCanvas(gameObject());
    ApplySafeArea();
    // A scene started on its own has no application bus: no banner, nothing to hear.
    if (auto* app = System::GameInstance::Instance()) {
        app->Subscribe(System::EventHandler<Services::BannerUpdated>(this, &SafeArea::OnBannerUpdated));
        subscribedTo = app;
    }
}

void SafeArea::OnDestroy() {
    if (auto* app = subscribedTo.Get())
        app->Unsubscribe(System::EventHandler<Services::BannerUpdated>(this, &SafeArea::OnBannerUpdated));
    subscribedTo.Reset();
}

void SafeArea::OnBannerUpdated(Services::BannerUpdated) { ApplySafeArea(); }

void SafeArea::LateUpdate() {
    // A resized window or a rotated phone changes one of these.
    if (!hasFit || ReadInputs() != fitted) ApplySafeArea();
}

void SafeArea::FindAdService() {
    auto* app = System::GameInstance::Instance();
    if (!app) return;
    for (const auto& service : app->services) {
        System::BaseService* s = service.Get();
        if (const auto* banner = dynamic_cast<const IAdBanner*>(s)) {
            // Both views of one service are kept: the reference tells whether it still lives, and
            // the raw banner pointer is good only as long as it does.
            adService = s;
            adBanner = banner;
            return;
        }
    }
}

bool SafeArea::BannerWanted() const {
    if (!adService || !adBanner) return false;
    return adBanner->SdkInitSucceeded() && adBanner->BannerRequestedVisible();
}

SafeArea::Inputs SafeArea::ReadInputs() const {
    Inputs in;
    in.screen = engine::ui::Screen::Size(engine());
    in.safeArea = engine::ui::Screen::SafeArea(engine());
    const float factor = canvas ? canvas->ScaleFactor() : 1;
    // The fit divides by this scale, so a missing canvas or a factor of zero or less becomes 1.
    in.scale = factor > 0 ? factor : 1;
    return in;
}

void SafeArea::ApplySafeArea() {
    if (!rectTransform) rectTransform = gameObject().GetComponent<engine::ui::RectTransform>();
    if (!canvas) canvas = engine::ui::UILayout::FindCanvas(gameObject());
    if (!adService) FindAdService();
    // Recorded before the early returns below; otherwise a panel without a rectangle or with the
    // fit switched off would run this again every frame.
    fitted = ReadInputs();
    hasFit = true;
    engine::ui::RectTransform* rect = rectTransform.Get();
    if (!rect) return;
    if (!enableSafeArea) {
        SetOffsets(*rect, {0, 0}, {0, 0});
        return;
    }
    useBannerAd = BannerWanted();

    // Both rectangles in pixels from the bottom left; the canvas covers the screen.
    const Vec2 screen = fitted.screen;
    const Rect& s = fitted.safeArea;
    // Turns the top-left based rectangle over: on a 2400 high screen, y 100 and height 2240 give
    // 60 from the bottom, hence a top inset of 100.
    const Rect area{s.x, screen.y - (s.y + s.h), s.w, s.h};
    const Rect pixels{0, 0, screen.x, screen.y};
    DBG::Log("apply safe area " + RectText(area) + " vs canvas " + std::to_string(static_cast<int>(screen.x)) + " x " +
             std::to_string(static_cast<int>(screen.y)));

    const float k = fitted.scale;
    float top = enableTop ? (pixels.y + pixels.h) - (area.y + area.h) : 0;
    // Added even when enableTop is off. It is scaled to pixels because the whole inset is divided
    // by k later: at scale 2, 100 plus 150 * 2 is 400 pixels, or 200 units.
    if (useBannerAd) top += bannerHeight * k;
    const float bottom = enableBottom ? area.y - pixels.y : 0;
    DBG::Log("top=" + Shortest(top) + ", bottom=" + Shortest(bottom));

    // Insets are pixels; the panel's offsets are canvas units.
    const float left = area.x - pixels.x;
    const float right = (pixels.x + pixels.w) - (area.x + area.w);
    // The upper-right corner moves inward, hence the minus signs; left and right have no switch of
    // their own.
    SetOffsets(*rect, {left / k, bottom / k}, {-right / k, -top / k});
}

}  // namespace Tessarin::Corvantine::Core::Utilities
