#pragma once
// Insets an interface panel to the screen's safe area (notches, rounded corners, system bars)
// and keeps room at the top for the ad banner while it is shown. It refits on every
// BannerUpdated and whenever the screen size, the safe area or the canvas scale changes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/services/AdEvents.h"
#include "game/core/system/BaseService.h"
#include "game/core/utilities/IAdBanner.h"

namespace Tessarin::Corvantine::Core::Utilities {

class SafeArea : public engine::Component {
public:
    // Authored.
    bool enableSafeArea = true;
    bool enableBottom = false;
    bool enableTop = true;
    // Canvas units of the 1080 x 1920 reference: the banner is drawn at the canvas's scale, so
    // its room in pixels grows and shrinks with the screen.
    float bannerHeight = 150;

    // Fits the panel now.
    void ApplySafeArea();
    void OnBannerUpdated(Services::BannerUpdated banner);
    bool UseBannerAd() const { return useBannerAd; }

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    // What a fit depends on besides the authored switches and the banner.
    struct Inputs {
        engine::Vec2 screen;
        engine::Rect safeArea;
        float scale = 1;
        bool operator==(const Inputs&) const = default;
    };
    Inputs ReadInputs() const;
    bool BannerWanted() const;
    void FindAdService();

    engine::Ref<engine::ui::RectTransform> rectTransform;
    engine::Ref<engine::ui::Canvas> canvas;
    bool useBannerAd = false;
    engine::Ref<System::BaseService> adService;
    const IAdBanner* adBanner = nullptr;  // adService seen as a banner; valid while it lives
    engine::Ref<System::BaseContext> subscribedTo;
    Inputs fitted;
    bool hasFit = false;
};

}  // namespace Tessarin::Corvantine::Core::Utilities
