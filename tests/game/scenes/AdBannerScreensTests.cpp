// The test ad banner across the top of the screens opened on top from the step the ads start:
// what sits along their top edge makes room, so nothing a player needs lies under the banner.
#include "game/core/services/AdService.h"
#include "kits/ads/BannerStrip.h"
#include "tests/game/TitleScreen.h"
#include "tests/support/ScreenRects.h"
#include "tests/support/Screenshots.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

namespace TC = Tessarin::Corvantine;

struct Screen {
    const char* scene;
    std::vector<const char*> below;                          // what must lie below the banner, clear of it
    std::vector<std::pair<const char*, const char*>> apart;  // what must not overlap once moved
};

class AdBannerScreens : public ::testing::TestWithParam<Screen> {
protected:
    AdBannerScreens() : eng(testing_support::DrawingOptions()) {}
    TC::Core::Services::AdService& Ads() {
        return *TC::Core::System::GameInstance::Instance()->Get<TC::Core::Services::AdService>();
    }
    engine::Rect StripRect() {
        engine::Rect r;
        auto* root = eng->Scenes().PersistentScene().FindRoot(kits::ads::BannerStrip::ObjectName);
        auto* strip = root ? root->Find("Strip") : nullptr;
        if (!strip || !testing_support::ScreenRect(*strip, r)) ADD_FAILURE() << "no ad banner on screen";
        return r;
    }
    testing_support::TestEngine eng;
};

TEST_P(AdBannerScreens, NothingAlongTheTopLiesUnderTheBanner) {
    const std::string scene = GetParam().scene;
    ASSERT_TRUE(title_screen::BootToTitle(eng));
    ASSERT_TRUE(title_screen::OpenOnTitle(eng, scene));
    eng.Seconds(1.5f);
    Ads().ShowBanner();
    eng.Seconds(1.5f);
    const engine::Rect strip = StripRect();
    const auto rectOf = [&](const char* name) {
        auto* screen = eng->Scenes().Find(scene);
        auto* o = screen ? screen->Find(name) : nullptr;
        engine::Rect r;
        EXPECT_TRUE(o && testing_support::ScreenRect(*o, r)) << name;
        return r;
    };
    for (const char* name : GetParam().below) EXPECT_GE(rectOf(name).y, strip.y + strip.h) << name;
    for (const auto& [a, b] : GetParam().apart)
        EXPECT_FALSE(testing_support::Overlap(rectOf(a), rectOf(b))) << a << " " << b;
    EXPECT_TRUE(testing_support::Screenshot(eng, "ad_banner/" + scene));
}

INSTANTIATE_TEST_SUITE_P(
    Screens, AdBannerScreens,
    ::testing::Values(Screen{"HairSalon", {"HudStatus", "HudBack", "Avatar"}, {{"Avatar", "HudStatus"}}},
                      Screen{"DressUp", {"Back", "Title", "Avatar"}, {{"Avatar", "Back"}}},
                      Screen{"Profile", {"ProfileBack", "ProfileTitle"}, {{"ProfileBack", "InfoPage"}}},
                      Screen{"FriendList", {}}, Screen{"LiveGame", {}}),
    [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
