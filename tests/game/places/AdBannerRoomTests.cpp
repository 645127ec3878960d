// The test ad banner across the top of the screen: the HUD's bar and the story banner make room
// for it, so the shop's "+" and the stats stay in reach and nothing overlaps.
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/gameplay/services/NotificationController.h"
#include "game/gameplay/services/ShoppingUI.h"
#include "kits/ads/BannerStrip.h"
#include "tests/game/places/PlacesFixture.h"
#include "tests/support/LabelInk.h"

namespace {

using namespace places_support;

struct AdBannerRoom : DrawnPlaces {
    // A missing object is reported with ADD_FAILURE because a function that returns a value cannot
    // use the ASSERT macros. The caller then goes on with a default rectangle, so the message
    // naming the object is the one to read first.
    engine::Rect ScreenRect(const std::string& name) {
        engine::Rect r;
        auto* o = Here(name);
        if (!o || !testing_support::ScreenRect(*o, r)) ADD_FAILURE() << name << " is not on screen";
        return r;
    }
    engine::Rect StripRect() {
        engine::Rect r;
        // The ad strip hangs under a root in the persistent scene, not in the place's own scene,
        // so it is searched for there instead of through Here.
        auto* root = E()->Scenes().PersistentScene().FindRoot(kits::ads::BannerStrip::ObjectName);
        auto* strip = root ? root->Find("Strip") : nullptr;
        if (!strip || !testing_support::ScreenRect(*strip, r)) ADD_FAILURE() << "no ad banner on screen";
        return r;
    }
    // Screen y grows downwards here: a rectangle at y 40 with height 60 ends at 100, and whatever
    // lies below it must start at 100 or more.
    static float Bottom(const engine::Rect& r) { return r.y + r.h; }
};

TEST_F(AdBannerRoom, WithTheBannerShownTheShopPlusStillOpensTheShopAndNothingOverlaps) {
    ASSERT_TRUE(Open("StreetMarket",
                     [](PlayerDataManager& p) { p.Data().GameState = static_cast<int32_t>(GameState::KeiTask); }));
    // Measured before the banner is asked for, as this is the base both for the shift and for the
    // return at the end.
    const float barTop = ScreenRect("HudStatus").y;
    Ads().ShowBanner();
    E().Seconds(1.5f);  // the kit answers, the panels refit and the bar settles
    ASSERT_TRUE(Shown("Row0"));

    const engine::Rect strip = StripRect();
    const engine::Rect bar = ScreenRect("HudStatus");
    EXPECT_GE(bar.y, Bottom(strip));
    // With the bar at 10 and a strip 50 high, the bar must now be at 60, give or take one pixel.
    EXPECT_NEAR(bar.y - barTop, strip.h, 1);  // moved by the banner's height, no more
    EXPECT_GE(ScreenRect("HudBack").y, Bottom(bar));
    EXPECT_GE(ScreenRect("Row0").y, Bottom(bar));
    // Both were only shown to lie under the bar, which says nothing about the two of them, so they
    // are compared with each other as well.
    EXPECT_FALSE(testing_support::Overlap(ScreenRect("Row0"), ScreenRect("HudBack")));
    Shot("places/ad_banner_room_market");

    ASSERT_TRUE(Tap("ShopCash"));
    E().Frames(2);
    EXPECT_TRUE(Shown("Shop"));

    // Hidden again, the bar goes back up.
    Ads().HideBanner();
    E().Seconds(0.5f);
    EXPECT_NEAR(ScreenRect("HudStatus").y, barTop, 1);
}

TEST_F(AdBannerRoom, TheBoutiquePopupsHeaderMovesBelowTheBannerAndClearOfItsPanel) {
    ASSERT_TRUE(Open("VogueBoutique", [](PlayerDataManager& p) {
        p.Data().GameState = static_cast<int32_t>(GameState::KeiTask);
        p.SetLocationState("VogueBoutique", 1);
    }));
    Ads().ShowBanner();
    auto shops = E()->FindObjectsOfType<TC::Gameplay::Services::ShoppingUI>();
    ASSERT_FALSE(shops.empty());
    shops.front()->SetVisibility(true);
    E().Seconds(1.5f);
    // From top to bottom the order must be ad strip, header, panel. The header is checked against
    // both neighbours, since moving it down for the strip could push it into the panel.
    const engine::Rect top = ScreenRect("BoutiqueTop");
    EXPECT_GE(top.y, Bottom(StripRect()));
    EXPECT_LE(Bottom(top), ScreenRect("BoutiquePanel").y);
    Shot("places/ad_banner_boutique_popup");
}

// Lowered below the ad banner, the story banner lay over the places' signs ("STREET MARKET"),
// and its second row, a running task's, over "STUDIO 12".
TEST_F(AdBannerRoom, TheLoweredStoryBannerLeavesEveryPlacesSignsClear) {
    const struct {
        const char* scene;
        const char* placeId;
        int placeState;
        std::vector<const char*> signs;
    } places[] = {
        {"RooftopGym", "RooftopGym", 1, {"GymSign"}},
        {"StreetMarket", "StreetMarket", 1, {"MarketSign"}},
        {"Studio12", "Studio12", 1, {"StudioSign"}},
        {"VogueBoutique", "VogueBoutique", 1, {"BoutiqueSign"}},
        {"BlossomSalon", "BlossomSalon", 3, {"SalonSign"}},
        {"UptownCafe", "UptownCafe", 2, {"CafeSign", "MenuTitle", "MenuItems"}},
        {"HarlemApartment", "HarlemApartment", 7, {"Poster", "PosterText"}},
    };
    for (const auto& place : places) {
        SCOPED_TRACE(place.scene);
        // Each place gets a newly built engine, which ends the one before. Pointers such as the
        // banner, the camera and the signs must therefore be fetched inside the loop and never
        // kept from one pass to the next.
        eng.emplace(Options({}));
        ASSERT_TRUE(Open(place.scene, [&](PlayerDataManager& p) {
            p.Data().GameState = static_cast<int32_t>(GameState::KeiTask);
            p.SetLocationState(place.placeId, place.placeState);
        }));
        Ads().ShowBanner();
        E().Seconds(1.5f);
        ASSERT_TRUE(Shown("Row0"));
        auto* banner = Context()->Get<TC::Gameplay::Services::NotificationController>();
        ASSERT_TRUE(banner);
        // The running task's notice is what brings up the second row, so both rows can be measured
        // below.
        banner->ShowTaskNotification("Photo shoot 12:00", "", 0.2f, 0);
        E().Seconds(0.5f);
        ASSERT_TRUE(Shown("Row1"));
        // Both rows are measured once, before the camera is moved, and then held against each of
        // the place's signs.
        const engine::Rect rows[] = {ScreenRect("Row0"), ScreenRect("Row1")};
        auto* cam = engine::render::Camera::Main(*E());
        ASSERT_TRUE(cam);
        for (const char* name : place.signs) {
            auto* sign = Here(name);
            ASSERT_TRUE(sign) << name;
            const engine::Vec3 at = sign->transform().Position();
            engine::Vec3 view = cam->transform().Position();
            // Only x changes: for a sign at x 12, a camera at (0, 0, -10) goes to (12, 0, -10).
            // Height and depth stay as the place set them, since they decide how high on the
            // screen the sign appears. No frame is run before the measurement, so the view has no
            // update in which to move back.
            cam->transform().SetPosition({at.x, view.y, view.z});  // the sign in the middle of the view
            engine::Rect r;
            ASSERT_TRUE(testing_support::WorldBoxRect(*E(), *sign, r)) << name;
            for (const auto& row : rows) EXPECT_FALSE(testing_support::Overlap(r, row)) << name;
            // This compares pointers, not text, which works because `name` is itself taken from
            // this list. It gives one picture per place, with the first sign centred.
            if (name == place.signs.front()) Shot(std::string("places/ad_banner_") + place.scene);
        }
    }
}

}  // namespace
