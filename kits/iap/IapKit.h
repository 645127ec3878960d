#pragma once
// Read first: the local stand-in of the phone's in-app purchase service. One per engine, kept in
// the kept-alive scene, made on first use:
//   auto& iap = kits::iap::IapKit::For(engine);
//   iap.OnProductFetched.Add([](const Product& p) { label = p.metadata.localizedPriceString; });
//   iap.OnPurchaseCompleted.Add([](const Product& p) { grant(p.definition.id); });
//   iap.Initialize([&](const InitAnswer& a) { if (a.succeeded) iap.FetchProducts(); }, Life());
//   iap.Purchase("qx_gems_1");
// Every answer comes on a later frame, through the kit dispatcher, on the game thread; a handler
// that throws is logged and never reaches the kit. How the kit answers is chosen by IapSettings
// (<data>/kits/iap.json, or Settings() in tests); what was asked and answered is appended to
// <data>/kits/iap.log (IapLog). Products and prices come from the catalogue asset
// (ProductCatalog), read when initialisation succeeds.
//
// A purchase ends in exactly one answer (unless the settings choose no_answer):
//   OnPurchaseCompleted(product)             the order went through
//   OnPurchaseFailed(product, description)   refused before an order was placed: not initialised
//                                            (PurchasingUnavailable), unknown product
//                                            (ProductUnavailable), another purchase under way or
//                                            this product pending (ExistingPurchasePending)
//   OnOrderFailed(order)                     the player cancelled (UserCancelled) or the store
//                                            declined (PaymentDeclined)
//   OnPurchasePending(product)               deferred; ResolvePending answers it later with
//                                            OnPurchaseCompleted or OnOrderFailed
// Only one purchase is under way at a time: from Purchase until its answer.
//
// A completed purchase stays unfinished until the game calls ConfirmPendingPurchase, after it
// has granted and saved it. Unfinished purchases are kept on disk (UnfinishedPurchases), written
// before the purchase is reported completed, and are delivered again through OnPurchaseCompleted
// after the next successful initialisation. Transaction ids ("LOCAL-<time>-<random>") are unique
// across runs, so a game can tell a delivery it has already granted from a new purchase.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "kits/iap/IapCallback.h"
#include "kits/iap/IapSettings.h"
#include "kits/iap/IapTypes.h"
#include "kits/iap/ProductCatalog.h"
#include "kits/iap/UnfinishedPurchases.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Engine;
}

namespace kits::iap {

class PurchaseConfirmOverlay;

class IapKit final : public engine::Component {
public:
    static IapKit& For(engine::Engine& eng);

    IapCallback<const Product&> OnProductFetched;
    IapCallback<const ProductDefinition&, const std::string&> OnProductFetchedFailed;
    IapCallback<const Product&> OnPurchaseCompleted;
    IapCallback<const Product&> OnPurchasePending;
    IapCallback<const Product&, const PurchaseFailureDescription&> OnPurchaseFailed;
    IapCallback<const FailedOrder&> OnOrderFailed;

    // Answers `done` later, once, unless `owner` died. Already initialised: success.
    void Initialize(std::function<void(const InitAnswer&)> done = {}, engine::LifeToken owner = {});
    bool IsInitialized() const { return initialized; }
    // Asks the store for the price of every catalogue product; each answers later with
    // OnProductFetched or OnProductFetchedFailed (all fail before initialisation).
    void FetchProducts();
    void Purchase(const std::string& productId);
    bool PurchaseUnderWay() const { return !underWay.empty(); }
    const std::string& ProductUnderWay() const { return underWay; }
    bool IsPending(std::string_view productId) const { return pending.contains(productId); }
    // The game has granted and saved this purchase: it is finished and never delivered again.
    // False when it was not unfinished.
    bool ConfirmPendingPurchase(const Product& product);
    const std::vector<Product>& UnfinishedPurchasesList() const { return unfinished.All(); }
    // The store's later verdict on a pending purchase. False when that product is not pending.
    bool ResolvePending(const std::string& productId, bool approved);

    // The products as last known (with prices once fetched); empty before initialisation.
    const std::vector<Product>& Products() const { return products; }
    const Product* GetProduct(std::string_view productId) const;
    // The catalogue in use, or null before it was read.
    const ProductCatalog* Catalog() const { return catalog ? &*catalog : nullptr; }
    // Replaces the catalogue asset (tests); forgets fetched prices.
    void SetCatalog(ProductCatalog value);

    // Read at every request, so a test can change them between two requests.
    IapSettings& Settings() { return settings; }
    const IapSettings& Settings() const { return settings; }
    void SetSettings(IapSettings value) { settings = std::move(value); }
    // Reads the settings file again; on error keeps the current settings and logs why.
    bool ReloadSettings();

    // The confirm overlay of the purchase under way, or null.
    PurchaseConfirmOverlay* ConfirmOnScreen() const { return confirm.Get(); }

protected:
    void Awake() override;

private:
    void Answer(std::function<void()> answer);
    bool EnsureCatalog(std::string& error);
    void AnswerInit(InitOutcome outcome, const std::function<void(const InitAnswer&)>& done,
                    const engine::LifeToken& owner);
    void Refuse(const std::string& productId, PurchaseFailureReason reason, std::string message);
    bool ShowsConfirm() const;
    void OnConfirmed(std::string productId, bool buy);
    void Settle(const std::string& productId, PurchaseOutcome outcome);
    static std::string NewTransactionID();
    void Complete(const std::string& productId);
    void RedeliverUnfinished();
    void FailOrder(const std::string& productId, PurchaseFailureReason reason, std::string details);
    Product Snapshot(const std::string& productId) const;
    Product* Find(std::string_view productId);

    IapSettings settings;
    std::optional<ProductCatalog> catalog;
    std::vector<Product> products;
    std::string underWay;
    std::set<std::string, std::less<>> pending;
    engine::Ref<PurchaseConfirmOverlay> confirm;
    UnfinishedPurchases unfinished;
    bool initialized = false;
    bool redelivered = false;  // unfinished purchases of earlier runs, once per run
};

}  // namespace kits::iap
