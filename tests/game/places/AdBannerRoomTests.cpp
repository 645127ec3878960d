// The test ad banner across the top of the screen: the HUD's bar and the story banner make room
// for it, so the shop's "+" and the stats stay in reach and nothing overlaps.
#include "kits/ads/BannerStrip.h"
#include "tests/game/places/PlacesFixture.h"
#include "tests/support/ScreenRects.h"

namespace {

using namespace places_support;

struct AdBannerRoom : DrawnPlaces {
    engine::Rect ScreenRect(const std::string& name) {
        engine::Rect r;
        auto* o = Here(name);
        if (!o || !testing_support::ScreenRect(*o, r)) ADD_FAILURE() << name << " is not on screen";
        return r;
    }
    engine::Rect StripRect() {
        engine::Rect r;
        auto* root = E()->Scenes().PersistentScene().FindRoot(kits::ads::BannerStrip::ObjectName);
        auto* strip = root ? root->Find("Strip") : nullptr;
        if (!strip || !testing_support::ScreenRect(*strip, r)) ADD_FAILURE() << "no ad banner on screen";
        return r;
    }
    static float Bottom(const engine::Rect& r) { return r.y + r.h; }
};

TEST_F(AdBannerRoom, WithTheBannerShownTheShopPlusStillOpensTheShopAndNothingOverlaps) {
    ASSERT_TRUE(Open("StreetMarket", [](PlayerDataManager& p) {
        p.Data().GameState = static_cast<int32_t>(GameState::KeiTask);
    }));
    const float barTop = ScreenRect("HudStatus").y;
    Ads().ShowBanner();
    E().Seconds(1.5f);  // the kit answers, the panels refit and the bar settles
    ASSERT_TRUE(Shown("Row0"));

    const engine::Rect strip = StripRect();
    const engine::Rect bar = ScreenRect("HudStatus");
    EXPECT_GE(bar.y, Bottom(strip));
    EXPECT_NEAR(bar.y - barTop, strip.h, 1);  // moved by the banner's height, no more
    EXPECT_GE(ScreenRect("HudBack").y, Bottom(bar));
    EXPECT_GE(ScreenRect("Row0").y, Bottom(ScreenRect("HudBack")));
    Shot("places/ad_banner_room_market");

    ASSERT_TRUE(Tap("ShopCash"));
    E().Frames(2);
    EXPECT_TRUE(Shown("Shop"));

    // Hidden again, the bar goes back up.
    Ads().HideBanner();
    E().Seconds(0.5f);
    EXPECT_NEAR(ScreenRect("HudStatus").y, barTop, 1);
}

}  // namespace
