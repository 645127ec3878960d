/*
 * Plays the store's side of initialisation, price fetches and purchases, choosing each outcome
 * from the settings and posting it as a delayed answer. A purchase passes the refusal checks,
 * takes the single under-way slot, may wait for the confirm overlay, and reaches Settle, which
 * frees the slot and completes, fails or parks it as pending. Completed purchases go into the
 * unfinished store before handlers hear of them and leave it on confirmation. Initialisation has
 * to succeed before purchases are accepted, and it also triggers the redelivery of unfinished
 * ones.
 */
#include "kits/iap/IapKit.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "kits/KitDispatcher.h"
#include "kits/iap/IapLog.h"
#include "kits/iap/PurchaseConfirmOverlay.h"

#include <cstdio>
#include <random>
#include <utility>

namespace kits::iap {

// The cached reference is used only if it still points to a kit of this very engine; otherwise the
// engine is searched, and a kit is created only when the search finds none. Several engines in one
// process thus each get their own kit.
IapKit& IapKit::For(engine::Engine& eng) {
    static engine::Ref<IapKit> cached;
    if (IapKit* kit = cached.Get(); kit && &kit->engine() == &eng) return *kit;
    for (IapKit* kit : eng.FindObjectsOfType<IapKit>(true)) {
        cached = kit;
        return *kit;
    }
    auto& object = eng.Scenes().PersistentScene().CreateObject("IapKit");
    auto& created = object.AddComponent<IapKit>();
    cached = &created;
    return created;
}

void IapKit::Awake() {
    ReloadSettings();
    unfinished.Load();
}

// The assignment happens only after Load has returned, so an exception leaves the earlier settings
// whole. Exceptions other than AssetError get the file name added here.
bool IapKit::ReloadSettings() {
    const auto file = IapSettings::DefaultFile();
    try {
        settings = IapSettings::Load(file);
        return true;
    } catch (const engine::AssetError& e) {
        engine::Log::Warning(std::string("[IapKit] Settings not used: ") + e.what());
    } catch (const std::exception& e) {
        engine::Log::Warning("[IapKit] Settings not used: " + file.string() + ": " + e.what());
    }
    return false;
}

// The queued functions capture this, so the kit's own life token travels with them. The delay is
// read when the answer is queued; a later settings change does not move it.
void IapKit::Answer(std::function<void()> answer) {
    KitDispatcher::For(engine()).PostSeconds(settings.answerDelaySeconds, std::move(answer), Life());
}

void IapKit::SetCatalog(ProductCatalog value) {
    catalog = std::move(value);
    products.clear();
    // Prices start empty until a fetch fills them. Availability follows initialized, so a
    // catalogue set after initialisation can be sold from at once.
    for (const auto& entry : catalog->Products()) products.push_back({entry.definition, {}, initialized, {}, {}});
}

// Loads at most once successfully; after a failure catalog stays empty, so the next call tries
// again.
bool IapKit::EnsureCatalog(std::string& error) {
    if (catalog) return true;
    try {
        SetCatalog(ProductCatalog::LoadDefault());
        return true;
    } catch (const std::exception& e) {
        error = e.what();
        engine::Log::Error(std::string("[IapKit] Product catalogue not loaded: ") + e.what());
        return false;
    }
}

// Initialisation --------------------------------------------------------------------------

void IapKit::Initialize(std::function<void(const InitAnswer&)> done, engine::LifeToken owner) {
    IapLog::Request("init", "", "");
    // Once initialised, a repeated call succeeds whatever the settings say. The outcome is fixed
    // here, at the request, not when the answer runs.
    const InitOutcome outcome = initialized ? InitOutcome::Success : settings.init;
    if (outcome == InitOutcome::NoAnswer) return;
    Answer([this, outcome, done = std::move(done), owner = std::move(owner)] { AnswerInit(outcome, done, owner); });
}

void IapKit::AnswerInit(InitOutcome outcome, const std::function<void(const InitAnswer&)>& done,
                        const engine::LifeToken& owner) {
    InitAnswer answer;
    std::string error;
    if (outcome != InitOutcome::Success) {
        answer.message = "Purchasing could not be initialised";
    } else if (!EnsureCatalog(error)) {
        // Without products there is nothing to sell: better a failed start than an empty shop.
        answer.message = "Product catalogue not loaded: " + error;
    } else {
        answer.succeeded = true;
        initialized = true;
        // Products listed before this moment were created as not available, because initialized
        // was still false.
        for (auto& p : products) p.availableToPurchase = true;
    }
    IapLog::Answer("init", "", answer.succeeded ? "success" : "failure: " + answer.message);
    // This only queues the deliveries, so `done` below runs first and can still add the purchase
    // handlers. An empty owner means the callback is not tied to any lifetime.
    if (answer.succeeded) RedeliverUnfinished();
    if (!done || (owner && !owner->alive)) return;
    try {
        done(answer);
    } catch (...) {
        engine::Engine::ReportException("[IapKit] Initialisation callback");
    }
}

void IapKit::RedeliverUnfinished() {
    if (redelivered) return;
    // Set before queueing, so a second successful Initialize does not deliver the same purchases
    // again.
    redelivered = true;
    for (const Product& stored : unfinished.All()) {
        Answer([this, stored] {
            // Only the transaction id and receipt come from the stored copy; the rest is the
            // product as known now. A product no longer in the catalogue is still delivered,
            // carrying just its id.
            Product product = Snapshot(stored.definition.id);
            product.transactionID = stored.transactionID;
            product.receipt = stored.receipt;
            IapLog::Answer("purchase", product.definition.id, "unfinished, delivered again " + product.transactionID);
            OnPurchaseCompleted.Invoke(product);
        });
    }
}

// Matches by transaction id, not product id, so two purchases of the same product are finished
// separately. A second confirmation of the same one returns false.
bool IapKit::ConfirmPendingPurchase(const Product& product) {
    const bool found = unfinished.Remove(product.transactionID);
    IapLog::Answer("confirm", product.definition.id, found ? "finished " + product.transactionID : "not unfinished");
    return found;
}

// Prices ----------------------------------------------------------------------------------

void IapKit::FetchProducts() {
    IapLog::Request("fetch", "", "");
    std::string error;
    if (!EnsureCatalog(error)) return;
    for (const auto& entry : catalog->Products()) {
        const std::string& id = entry.definition.id;
        // Chosen per product, so one can fail or stay silent while the others answer normally.
        const FetchOutcome outcome = initialized ? settings.FetchFor(id) : FetchOutcome::Failure;
        if (outcome == FetchOutcome::NoAnswer) continue;
        // Captures the id by value and looks the product up again later: SetCatalog rebuilds the
        // list, which would leave a captured pointer dangling.
        Answer([this, id, outcome] {
            Product* product = Find(id);
            const CatalogProduct* listed = catalog ? catalog->Find(id) : nullptr;
            if (!product || !listed) return;  // the catalogue was replaced meanwhile
            if (outcome == FetchOutcome::Success) {
                product->metadata = {listed->PriceText(), listed->title, listed->description, listed->currencyCode,
                                     listed->price};
                IapLog::Answer("fetch", id, "price " + product->metadata.localizedPriceString);
                // Handlers get a copy, so one that replaces the catalogue does not destroy the
                // product it is reading.
                OnProductFetched.Invoke(Product(*product));
                return;
            }
            const std::string message =
                initialized ? "The store did not return this product" : "Purchasing is not initialised";
            IapLog::Answer("fetch", id, "failure: " + message);
            OnProductFetchedFailed.Invoke(ProductDefinition(product->definition), message);
        });
    }
}

// Purchases -------------------------------------------------------------------------------

void IapKit::Purchase(const std::string& productId) {
    IapLog::Request("purchase", productId, "");
    // None of these refusals touches underWay. If A is under way and B is requested, B fails with
    // ExistingPurchasePending while A carries on undisturbed.
    if (!initialized)
        return Refuse(productId, PurchaseFailureReason::PurchasingUnavailable, "Purchasing is not initialised");
    if (!Find(productId))
        return Refuse(productId, PurchaseFailureReason::ProductUnavailable, "Unknown product id '" + productId + "'");
    if (!underWay.empty())
        return Refuse(productId, PurchaseFailureReason::ExistingPurchasePending,
                      "Another purchase is under way (" + underWay + ")");
    if (IsPending(productId))
        return Refuse(productId, PurchaseFailureReason::ExistingPurchasePending,
                      "A purchase of this product is waiting for approval");
    // Taken before the overlay or the delayed answer, so a second call in the same frame is
    // already refused.
    underWay = productId;
    if (ShowsConfirm()) {
        // Not null here: Find succeeded above, and products are only ever built from the
        // catalogue.
        const CatalogProduct* listed = catalog->Find(productId);
        // The overlay holds a reference to the kit instead of this, and checks it on the tap, in
        // case the kit has gone by then.
        confirm = &PurchaseConfirmOverlay::Build(engine(), listed->title, listed->PriceText(),
                                                 [kit = engine::Ref<IapKit>(this), productId](bool buy) {
                                                     if (IapKit* k = kit.Get()) k->OnConfirmed(productId, buy);
                                                 });
        return;
    }
    const PurchaseOutcome outcome = settings.PurchaseFor(productId);
    if (outcome == PurchaseOutcome::NoAnswer) return;  // a stuck store: stays under way
    Answer([this, productId, outcome] { Settle(productId, outcome); });
}

// In Window mode the backend decides, so a run without a window settles purchases with no one
// there to tap.
bool IapKit::ShowsConfirm() const {
    switch (settings.confirm) {
        case ConfirmMode::Always: return true;
        case ConfirmMode::Never: return false;
        case ConfirmMode::Window: break;
    }
    return engine().Backend().Kind() == engine::render::BackendKind::Window;
}

// The settings are read at the tap, not when the overlay opened, so a change made in between
// counts. With no_answer the slot stays taken and later purchases are refused.
void IapKit::OnConfirmed(std::string productId, bool buy) {
    confirm.Reset();
    // The player has chosen; a setting of "cancelled" would contradict the Buy tap.
    PurchaseOutcome outcome = buy ? settings.PurchaseFor(productId) : PurchaseOutcome::Cancelled;
    if (buy && outcome == PurchaseOutcome::Cancelled) outcome = PurchaseOutcome::Success;
    if (outcome == PurchaseOutcome::NoAnswer) return;
    Answer([this, productId = std::move(productId), outcome] { Settle(productId, outcome); });
}

// For requests turned away before an order exists; the slot is left alone because it may belong to
// another purchase.
void IapKit::Refuse(const std::string& productId, PurchaseFailureReason reason, std::string message) {
    Answer([this, productId, reason, message = std::move(message)] {
        IapLog::Answer("purchase", productId, std::string("failed ") + ReasonName(reason) + ": " + message);
        OnPurchaseFailed.Invoke(Snapshot(productId), PurchaseFailureDescription{productId, reason, message});
    });
}

void IapKit::Settle(const std::string& productId, PurchaseOutcome outcome) {
    // Cleared before any handler runs, so a handler may start the next purchase.
    if (underWay == productId) underWay.clear();
    switch (outcome) {
        case PurchaseOutcome::Success: return Complete(productId);
        case PurchaseOutcome::Cancelled:
            return FailOrder(productId, PurchaseFailureReason::UserCancelled, "The player cancelled the purchase");
        case PurchaseOutcome::Failed:
            return FailOrder(productId, PurchaseFailureReason::PaymentDeclined, "The store declined the payment");
        case PurchaseOutcome::Pending:
            // Recorded before the handler runs, so the handler can call ResolvePending straight
            // away. Other products can be bought meanwhile, as the slot is already free.
            pending.insert(productId);
            IapLog::Answer("purchase", productId, "pending");
            OnPurchasePending.Invoke(Snapshot(productId));
            return;
        case PurchaseOutcome::NoAnswer: return;
    }
}

bool IapKit::ResolvePending(const std::string& productId, bool approved) {
    if (!IsPending(productId)) return false;
    // Removed before the answer is queued, so a second verdict in the meantime returns false and
    // the purchase is answered once.
    pending.erase(pending.find(productId));
    Answer([this, productId, approved] {
        if (approved) Complete(productId);
        else FailOrder(productId, PurchaseFailureReason::PaymentDeclined, "The pending payment was declined");
    });
    return true;
}

std::string IapKit::NewTransactionID() {
    // A game that kept the ids it granted must never see one again: not after a restart, nor
    // on another install restoring the same save. Time plus a random part, as a store's are.
    static std::random_device entropy;
    // Sixteen hex digits of time and eight random ones: ticks of 255 and a random 10 give
    // LOCAL-00000000000000ff-0000000a, 31 characters plus the terminator.
    char text[48];
    std::snprintf(text, sizeof text, "LOCAL-%016llx-%08x",
                  static_cast<unsigned long long>(engine::WallClock::UtcNow().UtcTicks()),
                  static_cast<unsigned>(entropy()));
    return text;
}

void IapKit::Complete(const std::string& productId) {
    Product product = Snapshot(productId);
    // Draws again if an unfinished purchase already has this id, because confirmation finds its
    // entry by id alone.
    do product.transactionID = NewTransactionID();
    while (unfinished.Has(product.transactionID));
    product.receipt =
        engine::Json{{"Store", "LocalStore"}, {"TransactionID", product.transactionID}, {"ProductId", productId}}
            .dump();
    // On disk before anything says it completed: a purchase the game may never hear of must
    // come again after a restart. A store that cannot keep it takes no money.
    try {
        // If this throws, OnPurchaseCompleted is not raised; the game gets a failed order whose
        // fresh snapshot lacks the new transaction id.
        unfinished.Add(product);
    } catch (const std::exception& e) {
        return FailOrder(productId, PurchaseFailureReason::Unknown,
                         std::string("The store could not record the purchase: ") + e.what());
    }
    IapLog::Answer("purchase", productId, "completed " + product.transactionID);
    OnPurchaseCompleted.Invoke(product);
}

// Logs first, because details is moved into the order afterwards.
void IapKit::FailOrder(const std::string& productId, PurchaseFailureReason reason, std::string details) {
    IapLog::Answer("purchase", productId, std::string("failed ") + ReasonName(reason) + ": " + details);
    OnOrderFailed.Invoke(FailedOrder{Snapshot(productId), reason, std::move(details)});
}

// Products --------------------------------------------------------------------------------

Product* IapKit::Find(std::string_view productId) {
    for (auto& p : products)
        if (p.definition.id == productId) return &p;
    return nullptr;
}

// The pointer goes into the products vector and is valid only until SetCatalog rebuilds it.
const Product* IapKit::GetProduct(std::string_view productId) const {
    for (const auto& p : products)
        if (p.definition.id == productId) return &p;
    return nullptr;
}

// An unknown id yields an otherwise empty product carrying that id, so a refusal can still say
// what was asked for.
Product IapKit::Snapshot(const std::string& productId) const {
    if (const Product* p = GetProduct(productId)) return *p;
    Product unknown;
    unknown.definition.id = productId;
    return unknown;
}

}  // namespace kits::iap
