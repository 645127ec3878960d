// The HUD's key screens as a player sees them, at the phone's size and at the 1080 x 1920
// reference: screenshots for people, and a check that no label runs out of its box or into
// another label.
#include "engine/ui/UILayout.h"
#include "game/gameplay/components/Shop.h"
#include "game/gameplay/services/LevelUpPanel.h"
#include "kits/iap/IapKit.h"
#include "kits/iap/PurchaseConfirmOverlay.h"
#include "tests/game/hud/HudTestSupport.h"
#include "tests/support/Screenshots.h"

#include <cmath>

namespace {

using namespace hud_support;
using Core::Data::GameState;
using testing_support::TestEngine;

// DejaVu Sans is at most this wide per character, in ems (digits 0.64, bold capitals ~0.76).
float EmWidth(bool bold) { return bold ? 0.74f : 0.66f; }

std::string Plain(const std::string& rich) {
    std::string out;
    bool tag = false;
    for (char c : rich) {
        if (c == '<') tag = true;
        else if (c == '>') tag = false;
        else if (!tag) out += c;
    }
    return out;
}

struct Shown { std::string name; engine::Rect ink; };

// Every label on the given canvases: a label that does not fit its box is a failure; the rest
// come back with the rectangle their ink covers, in screen pixels.
std::vector<Shown> Labels(TestEngine& eng, const std::vector<std::string>& canvases) {
    std::vector<Shown> out;
    for (auto* canvas : eng->FindObjectsOfType<engine::ui::Canvas>()) {
        if (std::find(canvases.begin(), canvases.end(), canvas->gameObject().name()) == canvases.end()) continue;
        engine::ui::UILayout::Walk(*canvas, [&](const engine::ui::ElementInfo& e) {
            if (e.alpha <= 0.01f) return false;
            auto* t = e.object->GetComponent<engine::ui::Text>();
            if (!t || !t->enabled() || t->text.empty()) return true;
            const std::string text = Plain(t->text);
            const float width = static_cast<float>(text.size()) * t->fontSize * EmWidth(t->bold);
            const int lines = t->wrap ? std::max(1, static_cast<int>(std::ceil(width / e.rect.w))) : 1;
            const float inkW = std::min(width, e.rect.w), inkH = static_cast<float>(lines) * t->fontSize * 1.17f;
            const std::string where = e.object->Parent()->name() + "/" + e.object->name() + " \"" + text + "\"";
            // A label that wraps must still fit its box in height; one that does not, in width.
            const float wide = t->wrap ? std::min(width, e.rect.w) : width;
            EXPECT_LE(wide, e.rect.w + 1) << where << " runs out of its box";
            EXPECT_LE(inkH, e.rect.h + 1) << where << " is taller than its box";
            const float x = t->align == engine::render::TextAlign::Left ? 0
                            : t->align == engine::render::TextAlign::Right ? e.rect.w - inkW : (e.rect.w - inkW) / 2;
            const float y = (e.rect.h - inkH) / 2;
            const engine::Vec2 a = e.toScreen.Apply({x, y}), b = e.toScreen.Apply({x + inkW, y + inkH});
            out.push_back({where, {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)}});
            return true;
        });
    }
    return out;
}

void ExpectClear(TestEngine& eng, const std::string& screen, const std::vector<std::string>& canvases = {"HudCanvas"}) {
    const auto labels = Labels(eng, canvases);
    EXPECT_FALSE(labels.empty()) << screen;
    for (size_t i = 0; i < labels.size(); ++i)
        for (size_t j = i + 1; j < labels.size(); ++j) {
            const auto& p = labels[i].ink;
            const auto& q = labels[j].ink;
            const bool overlap = p.x < q.x + q.w - 1 && q.x < p.x + p.w - 1 && p.y < q.y + q.h - 1 && q.y < p.y + p.h - 1;
            EXPECT_FALSE(overlap) << screen << ": " << labels[i].name << " overlaps " << labels[j].name;
        }
}

class HudScreens : public ::testing::TestWithParam<int> {};

TEST_P(HudScreens, KeyScreensAreLegible) {
    const int width = GetParam();
    auto options = testing_support::DrawingOptions();
    options.width = width;
    options.height = width * 16 / 9;
    const std::string suffix = width == 540 ? "" : "-" + std::to_string(width);
    TestEngine eng(options);
    ASSERT_TRUE(BootToHud(eng));
    Player().SetGameState(GameState::AfterLive);
    Player().AddStat(Core::Data::Attribute::SkillPoint, 1);
    eng.Seconds(0.5f);
    ExpectClear(eng, "hud");
    EXPECT_TRUE(testing_support::Screenshot(eng, "hud" + suffix));

    // A flight from the district's name plate to the cash label, caught half way.
    PlayerInfo& info = *Hud(eng);
    auto* card = eng.Find("CityName")->GetComponent<engine::ui::RectTransform>();
    info.PlayCurrencyAnimation(card, info.GetLabelCurrencyTransform(Core::Data::Attribute::Cash), 100,
                               Core::Data::Attribute::Cash, nullptr);
    eng.Seconds(0.6f);
    EXPECT_TRUE(testing_support::Screenshot(eng, "hud-flight" + suffix));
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
    ASSERT_TRUE(eng.TapObject("ShopTabGems"));

    kits::iap::IapKit::For(*eng).Settings().confirm = kits::iap::ConfirmMode::Always;
    ASSERT_TRUE(eng.TapObject("GemPack2"));
    eng.Frames(2);
    ExpectClear(eng, "purchase", {kits::iap::PurchaseConfirmOverlay::ObjectName});
    EXPECT_TRUE(testing_support::Screenshot(eng, "hud-purchase-confirm" + suffix));
    ASSERT_TRUE(eng.TapObject(kits::iap::PurchaseConfirmOverlay::CancelButtonName));
    eng.Seconds(0.5f);

    RegisterHudPlace(eng, "HarlemApartment", true);
    ASSERT_TRUE(GoTo(eng, "HarlemApartment"));
    eng.Find("LevelUpPanel")->GetComponent<Gameplay::Services::LevelUpPanel>()->ShowPanel(true);
    eng.Seconds(2);
    ExpectClear(eng, "level up");
    EXPECT_TRUE(testing_support::Screenshot(eng, "hud-level-up" + suffix));
}

INSTANTIATE_TEST_SUITE_P(Sizes, HudScreens, ::testing::Values(540, 1080));

}  // namespace
