/*
 * Runs the shop from opening to closing: enabling it hooks it to the purchase service, reads the
 * saved claim times and fades it in, and leaving fades it out before the object goes inactive.
 * Bonuses and exchanges are settled within the tap, while a gem pack's tap only sends a request
 * and the gems come with the completion event. Those event handlers stay hooked until the shop is
 * destroyed, not just while it is open.
 */
#include "game/gameplay/components/Shop.h"
#include "game/gameplay/components/CurrencyAnimation.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefs.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/services/DBG.h"
#include "game/core/services/FirebaseManagerService.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/system/GameInstance.h"
#include "kits/iap/IapKit.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

namespace Tessarin::Corvantine::Gameplay::Contexts {

using Core::Data::Attribute;
using Core::Services::DBG;
using Core::Services::FirebaseManagerService;
using Core::Services::PlayerDataManager;
using Core::System::GameInstance;
using kits::iap::IapKit;
namespace tw = engine::tween;

namespace {
constexpr float FadeTime = 0.25f;

int64_t NowTicks() { return engine::WallClock::UtcNow().UtcTicks(); }

engine::ui::RectTransform* RectOf(const engine::Component* c) {
    return c ? c->gameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
}
}  // namespace

// Claim times ------------------------------------------------------------------------------

int64_t Shop::ParseClaimTicks(const std::string& text) {
    // from_chars accepts no leading blank or plus sign and reports overflow, and the pointer check
    // refuses trailing characters: "12x" stops at the x and yields 0, as do an empty text and
    // "-5".
    int64_t ticks = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, ticks);
    if (ec != std::errc() || ptr != end || ticks < 0) return 0;
    return ticks;
}

bool Shop::BonusClaimable(int64_t lastClaimUtcTicks, int64_t nowUtcTicks) {
    // A bonus never claimed has time 0, so the difference is the whole current tick count, well
    // past one day. A clock set back before the claim makes the difference negative, which keeps
    // the bonus locked.
    return nowUtcTicks - lastClaimUtcTicks >= claimCooldown;
}

std::string Shop::BonusText(int64_t lastClaimUtcTicks, int64_t nowUtcTicks) {
    if (BonusClaimable(lastClaimUtcTicks, nowUtcTicks)) return "Claim!";
    // With 1.5 seconds left the rounding gives 2 and the text 00:00:02. Right after a claim a full
    // day is left, 86400 seconds, which the clamp turns into 23:59:59.
    const int64_t remaining = claimCooldown - (nowUtcTicks - lastClaimUtcTicks);
    constexpr int64_t perSecond = engine::DateTime::TicksPerSecond;
    // Whole seconds rounded up, so a locked bonus never reads 00:00:00, and never a day or more.
    const int64_t seconds = std::clamp<int64_t>((remaining + perSecond - 1) / perSecond, 1, 86399);
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d:%02d", static_cast<int>(seconds / 3600),
                  static_cast<int>(seconds / 60 % 60), static_cast<int>(seconds % 60));
    return text;
}

// Opening and closing ---------------------------------------------------------------------

PlayerDataManager* Shop::Pdm() {
    // Looked up on demand and then kept; a failed lookup is tried again at the next call. Code
    // that grants something must stop when this returns null.
    if (!pdm)
        if (auto* app = GameInstance::Instance()) pdm = app->Get<PlayerDataManager>();
    return pdm.Get();
}

void Shop::OnEnable() {
    pdm = nullptr;
    Pdm();
    // ExitShop leaves this true, and without the reset a reopened shop would ignore every later
    // exit.
    closing = false;
    // The handlers go in before Initialize, so events that follow from it or from the product
    // fetch find them in place.
    BindPurchaseService();
    auto& kit = IapKit::For(engine());
    // Callbacks can outlive the shop, so they hold a Ref and ask it again when they run instead of
    // capturing the bare pointer.
    engine::Ref<Shop> self(this);
    kit.Initialize(
        [self](const kits::iap::InitAnswer& answer) {
            if (!answer.succeeded) {
                DBG::Warning("Shop: purchasing not initialised: " + answer.message);
                return;
            }
            if (auto* shop = self.Get()) IapKit::For(shop->engine()).FetchProducts();
        },
        Life());
    lastClaimGems = ParseClaimTicks(engine::Prefs::GetString(KEY_LAST_CLAIM_GEMS, "0"));
    lastClaimCash = ParseClaimTicks(engine::Prefs::GetString(KEY_LAST_CLAIM_CASH, "0"));
    if (auto* group = canvasGroup.Get()) {
        group->alpha = 0;
        tw::Fade(*group, 1, FadeTime);
    }
}

void Shop::BindPurchaseService() {
    // OnEnable may run many times, while the handlers stay until OnDestroy. Without this guard a
    // second opening would add them again, and each event would reach this shop twice.
    if (bound) return;
    bound = true;
    auto& kit = IapKit::For(engine());
    engine::Ref<Shop> self(this);
    fetchedId = kit.OnProductFetched.Add([self](const kits::iap::Product& p) {
        if (auto* s = self.Get()) s->OnProductFetched(&p);
    });
    fetchFailedId = kit.OnProductFetchedFailed.Add([self](const kits::iap::ProductDefinition& d, const std::string& m) {
        if (auto* s = self.Get()) s->OnProductFetchedFailed(d, m);
    });
    completedId = kit.OnPurchaseCompleted.Add([self](const kits::iap::Product& p) {
        if (auto* s = self.Get()) s->OnPurchaseCompleted(p);
    });
    failedId =
        kit.OnPurchaseFailed.Add([self](const kits::iap::Product& p, const kits::iap::PurchaseFailureDescription& f) {
            if (auto* s = self.Get()) s->OnPurchaseFailed(p, f);
        });
    orderFailedId = kit.OnOrderFailed.Add([self](const kits::iap::FailedOrder& o) {
        if (auto* s = self.Get()) s->OnPurchaseFailed(o);
    });
}

void Shop::OnDestroy() {
    if (!bound) return;
    auto& kit = IapKit::For(engine());
    kit.OnProductFetched.Remove(fetchedId);
    kit.OnProductFetchedFailed.Remove(fetchFailedId);
    kit.OnPurchaseCompleted.Remove(completedId);
    kit.OnPurchaseFailed.Remove(failedId);
    kit.OnOrderFailed.Remove(orderFailedId);
    bound = false;
}

void Shop::Start() {
    engine::Ref<Shop> self(this);
    if (auto* b = buttonDailyBonusGems.Get())
        b->AddListener([self] {
            if (auto* s = self.Get()) s->ClaimDailyBonusGems();
        });
    if (auto* b = buttonDailyBonusCash.Get())
        b->AddListener([self] {
            if (auto* s = self.Get()) s->ClaimDailyBonusCash();
        });
    RefreshDailyBonus();
}

// Refreshed by polling, so the countdown moves and the button unlocks by itself once the day is
// over.
void Shop::Update() { RefreshDailyBonus(); }

void Shop::OpenShop(int index) {
    if (auto* p = panelGems.Get()) p->SetActive(index == 0);
    if (auto* p = panelCash.Get()) p->SetActive(index != 0);
}

void Shop::ExitShop() {
    // A purchase or exchange also closes the shop, so an exit can come while the fade already
    // runs; it must not start another.
    if (closing) return;
    closing = true;
    engine::GameObject* self = &gameObject();
    if (auto* group = canvasGroup.Get()) {
        // The object goes inactive only when the fade has ended, or the player would not see it.
        // With no canvas group there is nothing to wait for.
        tw::Fade(*group, 0, FadeTime).OnComplete([ref = engine::Ref<engine::GameObject>(self)] {
            if (auto* o = ref.Get()) o->SetActive(false);
        });
    } else {
        self->SetActive(false);
    }
}

// Daily bonuses ---------------------------------------------------------------------------

void Shop::RefreshDailyBonus() {
    RefreshBonus(lastClaimGems, buttonDailyBonusGems.Get(), dailyBonusTextGems.Get());
    RefreshBonus(lastClaimCash, buttonDailyBonusCash.Get(), dailyBonusTextCash.Get());
}

void Shop::RefreshBonus(int64_t lastClaim, engine::ui::Button* button, engine::ui::Text* text) {
    const int64_t now = NowTicks();
    if (button) button->interactable = BonusClaimable(lastClaim, now);
    if (!text) return;
    std::string shown = BonusText(lastClaim, now);  // short: kept inside the string itself
    if (text->text != shown) text->text.assign(shown);
}

void Shop::ClaimDailyBonusGems() {
    Claim(KEY_LAST_CLAIM_GEMS, lastClaimGems, Attribute::Gems, buttonDailyBonusGems.Get());
}

void Shop::ClaimDailyBonusCash() {
    Claim(KEY_LAST_CLAIM_CASH, lastClaimCash, Attribute::Cash, buttonDailyBonusCash.Get());
}

// The claim time comes in by reference, so one body serves both bonuses and the new time counts at
// once. The key, the time and the attribute must belong to the same bonus.
void Shop::Claim(const char* key, int64_t& lastClaim, Attribute type, engine::ui::Button* from) {
    const int64_t now = NowTicks();
    // Checked again here because the button's state is only as fresh as the last refresh; a second
    // tap in between ends here.
    if (!BonusClaimable(lastClaim, now)) return;
    // Fetched before the claim time is written, so that missing player data does not use up the
    // day's bonus.
    PlayerDataManager* p = Pdm();
    if (!p) return;
    // Claimed before it is paid, whatever the saves do: the worst a kill between the two can
    // do is lose ten, never pay twice.
    lastClaim = now;
    engine::Prefs::SetString(key, std::to_string(now));
    engine::Prefs::Save();
    p->AddStat(type, DailyBonusAmount);
    Save(*p, "the daily bonus");
    Fly(RectOf(from), type, DailyBonusAmount);
    RefreshDailyBonus();
}

bool Shop::Save(PlayerDataManager& p, const std::string& what) {
    // Only a purchase depends on the result, since it may be confirmed to the service only on
    // true. Bonuses and exchanges go on either way.
    if (p.SaveData()) return true;
    // Kept in memory: the next save that succeeds writes it.
    DBG::Error("Shop: " + what + " is not saved yet: " + p.SaveProblem().value_or("no reason given"));
    return false;
}

// Cash for gems ---------------------------------------------------------------------------

void Shop::BuyCash(int index) {
    if (index < 0 || index >= static_cast<int>(CashExchange.size())) return;
    const Exchange deal = CashExchange[static_cast<size_t>(index)];
    PlayerDataManager* p = Pdm();
    // Having exactly the price is enough: 30 gems buy the first deal's 240 cash and leave 0.
    // Nothing has changed yet when this returns.
    if (!p || p->GetCurrencyAmount(Attribute::Gems) < deal.gems) return;
    p->AddStat(Attribute::Gems, -deal.gems);
    p->AddStat(Attribute::Cash, deal.cash);
    Save(*p, "the exchange");  // both sides in one save
    engine::ui::RectTransform* from =
        static_cast<size_t>(index) < cashButtons.size() ? cashButtons[static_cast<size_t>(index)].Get() : nullptr;
    Fly(from, Attribute::Cash, deal.cash);
    ExitShop();
}

void Shop::Fly(engine::ui::RectTransform* from, Attribute type, int32_t amount) {
    auto* info = playerInfo.Get();
    auto* flights = info ? info->Flights() : nullptr;
    // Callers have already added the amount, so a missing HUD or flight object costs the player
    // only the animation.
    if (flights) flights->ShowAnimationCurrency(from, info->LabelOf(type), amount, type, nullptr);
}

// Gem packs -------------------------------------------------------------------------------

void Shop::BuyGems(int index) {
    if (index < 0 || index >= static_cast<int>(GemPacks.size())) return;
    IapKit::For(engine()).Purchase(std::string(GemPacks[static_cast<size_t>(index)].productId));
}

void Shop::OnProductFetched(const kits::iap::Product* product) {
    if (!product) {
        engine::Log::Info("Product is null");
        return;
    }
    const std::string& id = product->definition.id;
    engine::Log::Info("product to fetch: " + id);
    for (size_t i = 0; i < GemPacks.size(); ++i)
        if (GemPacks[i].productId == id && i < iapTexts.size())
            if (auto* label = iapTexts[i].Get()) label->text = product->metadata.localizedPriceString;
    if (auto* app = GameInstance::Instance())
        if (auto* analytics = app->Get<FirebaseManagerService>()) analytics->LogBuyIap(id);
}

void Shop::OnProductFetchedFailed(const kits::iap::ProductDefinition& product, const std::string& message) {
    DBG::Log("OnProductFetchedFailed: " + product.id + " " + message);
}

void Shop::OnPurchaseCompleted(const kits::iap::Product& product) {
    const std::string& id = product.definition.id;
    const std::string& transaction = product.transactionID;
    DBG::Log("OnPurchaseSucceeded: " + id);
    auto& kit = IapKit::For(engine());
    // More than one shop may hear the same event; a transaction that is no longer on the kit's
    // open list ends here without a grant.
    const auto& open = kit.UnfinishedPurchasesList();
    const bool unfinished = std::any_of(open.begin(), open.end(),
                                        [&](const kits::iap::Product& p) { return p.transactionID == transaction; });
    if (!unfinished) {
        DBG::Warning("Shop: purchase " + transaction + " was already granted");
        return;
    }
    size_t pack = GemPacks.size();
    for (size_t i = 0; i < GemPacks.size(); ++i)
        if (GemPacks[i].productId == id) pack = i;
    if (pack == GemPacks.size()) {
        // Delivered again at every start until a build sells it; one error is enough.
        if (FirstReportOfUnknown(transaction))
            DBG::Error("Shop: unknown product id '" + id + "'; the purchase is left unfinished");
        return;
    }
    PlayerDataManager* p = Pdm();
    if (!p) {
        DBG::Error("Shop: no player data; purchase " + transaction + " is left unfinished");
        return;
    }
    if (p->Data().HasGrantedPurchase(transaction)) {
        // Granted before the store heard it was finished: the game closed between, or the save
        // failed (then another shop of the run may hear the same delivery). Never paid again;
        // finished once a save holds it.
        DBG::Log("Shop: purchase " + transaction + " was granted before");
        if (Save(*p, "purchase " + transaction)) kit.ConfirmPendingPurchase(product);
        return;
    }
    const int32_t gems = GemPacks[pack].gems;
    // The gems and the transaction id both go in before the save, so that it holds the two
    // together. If the gems were saved without the id, the next delivery would pay them again; for
    // qx_gems_2 that would be another 330.
    p->AddStat(Attribute::Gems, gems);
    p->Data().GrantedPurchases.push_back(transaction);
    // Unsaved, it stays unfinished: after a restart it is paid again only if no save held it.
    if (Save(*p, "purchase " + transaction)) kit.ConfirmPendingPurchase(product);
    engine::ui::Text* label = pack < iapTexts.size() ? iapTexts[pack].Get() : nullptr;
    Fly(RectOf(label), Attribute::Gems, gems);
    ExitShop();
}

bool Shop::FirstReportOfUnknown(const std::string& transaction) {
    std::string reported = engine::Prefs::GetString(KEY_UNKNOWN_REPORTED);
    // Blanks on both sides make the search match whole ids: with "T12" stored, "T1" is still new.
    const std::string padded = " " + reported + " ";
    if (padded.find(" " + transaction + " ") != std::string::npos) return false;
    reported += (reported.empty() ? "" : " ") + transaction;
    // The latest few are enough to keep the log quiet; the preferences stay small.
    constexpr size_t Keep = 2048;
    if (reported.size() > Keep) {
        // Cuts at a blank so that no id is left in half. With 2100 characters the search starts at
        // 52; a blank at 60 drops the first 61 and leaves 2039. With no blank from there on,
        // nothing is dropped. An id cut off here counts as new if it comes again.
        const size_t cut = reported.find(' ', reported.size() - Keep);
        reported.erase(0, cut == std::string::npos ? 0 : cut + 1);
    }
    engine::Prefs::SetString(KEY_UNKNOWN_REPORTED, reported);
    engine::Prefs::Save();
    return true;
}

void Shop::OnPurchaseFailed(const kits::iap::Product&, const kits::iap::PurchaseFailureDescription& failure) {
    // Gems are added only on completion, so a failure has nothing to undo, and the shop stays open
    // for another try.
    DBG::Log("OnPurchaseFailed: " + failure.message);
}

void Shop::OnPurchaseFailed(const kits::iap::FailedOrder& order) {
    DBG::Log(std::string("OnPurchaseFailed: ") + kits::iap::ReasonName(order.reason) + " : " + order.details);
}

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
