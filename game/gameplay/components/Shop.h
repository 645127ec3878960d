#pragma once
// Read first: the currency shop of the HUD's scenes: gem packs bought through the purchase
// service, gems exchanged for cash, and two free daily bonuses on a one-day cooldown.
//  - Whatever it grants is added to the record and saved at once; the flights to the HUD only
//    show it. A save that fails never stops the flow: the grant stays in memory for the next
//    save, and nothing can be granted or charged a second time because of it.
//  - A gem pack's transaction is kept in the record (GrantedPurchases) with its gems, and the
//    purchase service is told it is finished only once that record is saved. A delivery of a
//    transaction the record already holds is only finished, never paid again.
//  - An exchange saves both sides in one save; a bonus's claim time is written before it pays.
#include "engine/core/Component.h"
#include "engine/core/InterfaceRef.h"
#include "engine/core/Object.h"
#include "engine/core/WallClock.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/data/Attribute.h"
#include "game/gameplay/components/CurrencyTargets.h"
#include "kits/iap/IapTypes.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tessarin::Corvantine::Core::Services {
class PlayerDataManager;
}

namespace Tessarin::Corvantine::Gameplay::Contexts {

class Shop : public engine::Component {
public:
    static constexpr const char* KEY_LAST_CLAIM_GEMS = "DailyBonusLastClaimGems";
    static constexpr const char* KEY_LAST_CLAIM_CASH = "DailyBonusLastClaimCash";
    // Transactions of unknown products already reported, blank-separated.
    static constexpr const char* KEY_UNKNOWN_REPORTED = "ShopUnknownProductsReported";
    static constexpr int64_t claimCooldown = engine::DateTime::TicksPerDay;
    static constexpr int32_t DailyBonusAmount = 10;

    struct GemPack {
        std::string_view productId;
        int32_t gems;
    };
    static constexpr std::array<GemPack, 6> GemPacks = {{
        {"qx_gems_1", 60},
        {"qx_gems_2", 330},
        {"qx_gems_3", 720},
        {"qx_gems_4", 1500},
        {"qx_gems_5", 4200},
        {"qx_gems_6", 9000},
    }};
    struct Exchange {
        int32_t gems;
        int32_t cash;
    };
    static constexpr std::array<Exchange, 6> CashExchange = {{
        {30, 240},
        {60, 520},
        {150, 1440},
        {300, 3120},
        {750, 8400},
        {1500, 18000},
    }};

    // Authored.
    std::vector<engine::Ref<engine::ui::Text>> iapTexts;              // the six packs' prices
    std::vector<engine::Ref<engine::ui::RectTransform>> cashButtons;  // where the cash flights start
    engine::Ref<engine::ui::Text> dailyBonusTextGems, dailyBonusTextCash;
    engine::Ref<engine::ui::CanvasGroup> canvasGroup;
    engine::Ref<engine::GameObject> panelGems, panelCash;
    engine::Ref<engine::ui::Button> buttonDailyBonusGems, buttonDailyBonusCash;
    engine::InterfaceRef<Components::CurrencyTargets> playerInfo;  // the HUD the flights land on

    void OpenShop(int index);
    void BuyCash(int index);
    // The gem page's buy buttons: asks the purchase service; the answer comes later.
    void BuyGems(int index);
    void ExitShop();
    void ClaimDailyBonusGems();
    void ClaimDailyBonusCash();

    void OnProductFetched(const kits::iap::Product* product);
    void OnProductFetchedFailed(const kits::iap::ProductDefinition& product, const std::string& message);
    void OnPurchaseCompleted(const kits::iap::Product& product);
    void OnPurchaseFailed(const kits::iap::Product& product, const kits::iap::PurchaseFailureDescription& failure);
    void OnPurchaseFailed(const kits::iap::FailedOrder& order);

    // The bonus button's text: "Claim!" once the cooldown has passed, else the time left as
    // hh:mm:ss, between 00:00:01 and 23:59:59 (a clock set back never shows more).
    static std::string BonusText(int64_t lastClaimUtcTicks, int64_t nowUtcTicks);
    static bool BonusClaimable(int64_t lastClaimUtcTicks, int64_t nowUtcTicks);
    // The saved claim time; absent or malformed reads as never claimed (0).
    static int64_t ParseClaimTicks(const std::string& text);

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BindPurchaseService();
    void RefreshDailyBonus();
    void RefreshBonus(int64_t lastClaim, engine::ui::Button* button, engine::ui::Text* text);
    void Claim(const char* key, int64_t& lastClaim, Core::Data::Attribute type, engine::ui::Button* from);
    void Fly(engine::ui::RectTransform* from, Core::Data::Attribute type, int32_t amount);
    Core::Services::PlayerDataManager* Pdm();
    // False when the record could not be written; the error is logged and the flow goes on.
    static bool Save(Core::Services::PlayerDataManager& p, const std::string& what);
    // True the first time ever; remembered in the preferences.
    static bool FirstReportOfUnknown(const std::string& transaction);

    engine::Ref<Core::Services::PlayerDataManager> pdm;
    uint64_t fetchedId = 0, fetchFailedId = 0, completedId = 0, failedId = 0, orderFailedId = 0;
    bool bound = false;
    int64_t lastClaimGems = 0, lastClaimCash = 0;
    bool closing = false;
};

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
