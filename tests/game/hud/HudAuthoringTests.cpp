// What the HUD's code indexes by position, checked over the shipped scenes that carry it.
#include "game/gameplay/components/ScrollSnap.h"
#include "game/gameplay/components/Shop.h"
#include "tests/game/hud/HudTestSupport.h"

namespace {

using namespace hud_support;
using testing_support::TestEngine;

// Checks that the HUD, phone, shop and scroll components of a scene have the references and array
// sizes they need. The test boots once, checks the scene it lands in, then loads further scenes in
// the same engine and runs the same helper after each. Components are looked up by type, so a
// scene without a shop simply skips that block. A failed ASSERT leaves only the helper, so later
// scenes are still checked.
void CheckLoadedScene(TestEngine& eng, const std::string& scene) {
    for (auto* info : eng->FindObjectsOfType<PlayerInfo>(true)) {
        EXPECT_NE(info->rei, nullptr) << scene << ": the HUD needs its rival";
        EXPECT_NE(info->rules, nullptr) << scene;
        for (auto* label : {&info->labelMoney, &info->labelGem, &info->labelFollower, &info->labelLevel})
            EXPECT_TRUE(static_cast<bool>(*label)) << scene;
        EXPECT_TRUE(static_cast<bool>(info->rootPhone)) << scene;
        auto* anim = info->currencyAnimation.Get();
        ASSERT_NE(anim, nullptr) << scene;
        EXPECT_GE(anim->currencyIcons.size(), 1u) << scene;
        // Must stop here when short, because the loop below reads up to index 6; slots 0 to 2 are
        // counted but may be null.
        ASSERT_GE(anim->currencySprites.size(), 7u) << scene << ": a sprite for every stat up to Gems";
        for (size_t i = 3; i <= 6; ++i) EXPECT_NE(anim->currencySprites[i], nullptr) << scene << " stat " << i;
    }
    for (auto* phone : eng->FindObjectsOfType<Gameplay::Components::PhoneMenu>(true)) {
        EXPECT_GE(phone->appButtons.size(), 4u) << scene;
        for (const auto& b : phone->appButtons) EXPECT_TRUE(static_cast<bool>(b)) << scene;
        EXPECT_TRUE(phone->socMedApp && phone->liveApp && phone->settingPanel && phone->volumeBGM && phone->volumeSfx &&
                    phone->version)
            << scene;
    }
    for (auto* shop : eng->FindObjectsOfType<Gameplay::Contexts::Shop>(true)) {
        // A wrong count ends this scene's check, so its scroll snaps go unchecked too.
        ASSERT_EQ(shop->iapTexts.size(), 6u) << scene;
        for (const auto& t : shop->iapTexts) EXPECT_TRUE(static_cast<bool>(t)) << scene;
        EXPECT_EQ(shop->cashButtons.size(), 6u) << scene;
        EXPECT_TRUE(shop->playerInfo && shop->panelGems && shop->panelCash && shop->buttonDailyBonusGems &&
                    shop->buttonDailyBonusCash && shop->canvasGroup)
            << scene;
    }
    for (auto* snap : eng->FindObjectsOfType<Gameplay::Components::ScrollSnap>(true)) {
        EXPECT_GT(snap->ItemWidth, 0) << scene;
        EXPECT_TRUE(static_cast<bool>(snap->Content)) << scene;
    }
}

TEST(HudAuthoringTest, EveryShippedSceneWithTheHudHasWhatItsCodeIndexes) {
    TestEngine eng;
    ASSERT_TRUE(BootToHud(eng));
    CheckLoadedScene(eng, HudHost);
    for (const char* scene : {"HarlemApartment", "HairSalon", "DressUp", "LiveGame"}) {
        // An unregistered scene is skipped without failing.
        if (!eng->Scenes().IsRegistered(scene)) continue;
        eng->Scenes().LoadAsync(scene);
        // The load is asynchronous, so frames must run before the scene's objects can be found.
        eng.Frames(10);
        CheckLoadedScene(eng, scene);
    }
}

}  // namespace
