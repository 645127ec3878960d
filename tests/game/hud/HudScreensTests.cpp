// The HUD's key screens as a player sees them, at the phone's size and at the 1080 x 1920
// reference: screenshots for people, and a check that no label runs out of its box or into
// another label.
#include "engine/ui/UILayout.h"
#include "game/gameplay/components/Shop.h"
#include "game/gameplay/services/LevelUpPanel.h"
#include "kits/iap/IapKit.h"
#include "kits/iap/PurchaseConfirmOverlay.h"
#include "tests/game/hud/HudTestSupport.h"
#include "tests/support/LabelInk.h"
#include "tests/support/Screenshots.h"

namespace {

using namespace hud_support;
using Core::Data::GameState;
using testing_support::TestEngine;

// Walks one booted game through its HUD screens in a single run, checking the labels and taking a
// screenshot as it goes. The path runs from the currency pills and a flight over them to the phone
// and its settings, then the shop, the purchase question and last the level-up popup in another
// scene. Stops share that one engine, so each has to close what it opened before the next tap can
// land. This helper does the label check, on the HUD's canvas unless the caller names another.
void ExpectClear(TestEngine& eng, const std::string& screen, const std::vector<std::string>& canvases = {"HudCanvas"}) {
    testing_support::ExpectLabelsClear(eng, screen, canvases);
}

class HudScreens : public ::testing::TestWithParam<int> {};

TEST_P(HudScreens, KeyScreensAreLegible) {
    const int width = GetParam();
    auto options = testing_support::DrawingOptions();
    options.width = width;
    // Multiplied before divided, so both sizes come out whole: 540 * 16 / 9 = 960 and 1080 * 16 /
    // 9 = 1920.
    options.height = width * 16 / 9;
    // The 540 run writes "hud" and the 1080 run "hud-1080", so neither overwrites the other's
    // pictures.
    const std::string suffix = width == 540 ? "" : "-" + std::to_string(width);
    TestEngine eng(options);
    ASSERT_TRUE(BootToHud(eng));
    Player().SetGameState(GameState::AfterLive);
    Player().AddStat(Core::Data::Attribute::SkillPoint, 1);
    eng.Seconds(0.5f);
    ExpectClear(eng, "hud");
    EXPECT_TRUE(testing_support::Screenshot(eng, "hud" + suffix));

    // Four characters, the widest a figure gets ("1.1K" touched the cash icon).
    using Core::Data::Attribute;
    for (auto [stat, add] :
         {std::pair{Attribute::Cash, 900}, std::pair{Attribute::Gems, 1080}, std::pair{Attribute::Followers, 1090}})
        Player().AddStat(stat, add);
    eng.Seconds(0.5f);
    ExpectClear(eng, "hud with thousands");
    for (const auto& label : testing_support::CanvasLabels(eng, {"HudCanvas"})) {
        // Label names are paths such as "<pill>/Value". The part before the first slash leads to
        // the same pill's icon under HudStatus; labels of other kinds have no icon to compare
        // with.
        if (label.name.find("/Value") == std::string::npos) continue;
        const std::string pill = label.name.substr(0, label.name.find('/'));
        engine::Rect icon;
        ASSERT_TRUE(testing_support::ScreenRect(*eng.Find("HudStatus")->Find(pill + "/Icon"), icon)) << pill;
        // Measured from the drawn ink, not the label's box, and the gap grows with the screen: 2.5
        // pixels at 540, 5 at 1080.
        EXPECT_GE(label.ink.x, icon.x + icon.w + width / 216.0f) << label.name << " touches its icon";
    }
    EXPECT_TRUE(testing_support::Screenshot(eng, "hud-thousands" + suffix));

    // A flight from the district's name plate to the cash label, caught half way.
    PlayerInfo& info = *Hud(eng);
    auto* card = eng.Find("CityName")->GetComponent<engine::ui::RectTransform>();
    info.PlayCurrencyAnimation(card, info.GetLabelCurrencyTransform(Core::Data::Attribute::Cash), 100,
                               Core::Data::Attribute::Cash, nullptr);
    eng.Seconds(0.6f);
    EXPECT_TRUE(testing_support::Screenshot(eng, "hud-flight" + suffix));
    // Time for the flight to land, so that nothing of it is left over the phone in the next
    // picture.
    eng.Seconds(1.5f);

    ASSERT_TRUE(eng.TapObject("HudPhone"));
    eng.Seconds(0.3f);
    ExpectClear(eng, "phone");
    EXPECT_TRUE(testing_support::Screenshot(eng, "hud-phone" + suffix));
    ASSERT_TRUE(eng.TapObject("PhoneSettings"));
    ExpectClear(eng, "settings");
    EXPECT_TRUE(testing_support::Screenshot(eng, "hud-settings" + suffix));
    ASSERT_TRUE(eng.TapObject("SettingsBack"));
    ASSERT_TRUE(eng.TapObject("PhoneClose"));

    ASSERT_TRUE(eng.TapObject("ShopGems"));
    eng.Seconds(0.5f);  // faded in, prices fetched
    ExpectClear(eng, "shop gems");
    EXPECT_TRUE(testing_support::Screenshot(eng, "hud-shop-gems" + suffix));
    ASSERT_TRUE(eng.TapObject("ShopTabCash"));
    ExpectClear(eng, "shop cash");
    EXPECT_TRUE(testing_support::Screenshot(eng, "hud-shop-cash" + suffix));
    // GemPack2 sits on the gems tab, so the shop has to be back there before the pack is tapped.
    ASSERT_TRUE(eng.TapObject("ShopTabGems"));

    // Without this the tap could go straight to a purchase. The question has a canvas of its own,
    // which is why its label check names that one, and Cancel leaves the game with nothing bought.
    kits::iap::IapKit::For(*eng).Settings().confirm = kits::iap::ConfirmMode::Always;
    ASSERT_TRUE(eng.TapObject("GemPack2"));
    eng.Frames(2);
    ExpectClear(eng, "purchase", {kits::iap::PurchaseConfirmOverlay::ObjectName});
    EXPECT_TRUE(testing_support::Screenshot(eng, "hud-purchase-confirm" + suffix));
    ASSERT_TRUE(eng.TapObject(kits::iap::PurchaseConfirmOverlay::CancelButtonName));
    eng.Seconds(0.5f);

    // The popup is built only into places registered with the last argument true, so the walk
    // moves to such a place before it looks for the panel.
    RegisterHudPlace(eng, "HarlemApartment", true);
    ASSERT_TRUE(GoTo(eng, "HarlemApartment"));
    eng.Find("LevelUpPanel")->GetComponent<Gameplay::Services::LevelUpPanel>()->ShowPanel(true);
    eng.Seconds(2);
    ExpectClear(eng, "level up");
    EXPECT_TRUE(testing_support::Screenshot(eng, "hud-level-up" + suffix));
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudScreens, ::testing::Values(540, 1080));

}  // namespace
