#pragma once
// Values that travel between the game and the in-app purchase stand-in.
#include <optional>
#include <string>
#include <string_view>

namespace kits::iap {

enum class ProductType { Consumable, NonConsumable, Subscription };

struct ProductDefinition {
    std::string id;  // the store's product id, e.g. "qx_gems_1"
    ProductType type = ProductType::Consumable;
};

// What the store tells about a product once its price has been fetched.
struct ProductMetadata {
    std::string localizedPriceString;  // "$0.99"
    std::string localizedTitle;
    std::string localizedDescription;
    std::string isoCurrencyCode;  // "USD"
    double localizedPrice = 0;
};

struct Product {
    ProductDefinition definition;
    ProductMetadata metadata;
    bool availableToPurchase = false;
    std::string transactionID;  // set on a completed purchase
    std::string receipt;        // set on a completed purchase
};

// The store's reasons, by the names the stores give them.
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
const char* ReasonName(PurchaseFailureReason reason);

// A purchase refused before any order was placed (not initialised, unknown product, another
// purchase under way).
struct PurchaseFailureDescription {
    std::string productId;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string message;
};

// An order the store placed and then failed (the player cancelled, the payment was declined).
struct FailedOrder {
    Product product;
    PurchaseFailureReason reason = PurchaseFailureReason::Unknown;
    std::string details;
};

struct InitAnswer {
    bool succeeded = false;
    std::string message;  // why it failed; empty on success
};

// How the stand-in answers.
enum class InitOutcome { Success, Failure, NoAnswer };
enum class FetchOutcome { Success, Failure, NoAnswer };
enum class PurchaseOutcome { Success, Cancelled, Failed, Pending, NoAnswer };
// When a purchase asks the player with the confirm overlay instead of answering by setting.
enum class ConfirmMode { Window, Always, Never };

const char* InitOutcomeName(InitOutcome outcome);
const char* FetchOutcomeName(FetchOutcome outcome);
const char* PurchaseOutcomeName(PurchaseOutcome outcome);
const char* ProductTypeName(ProductType type);
std::optional<InitOutcome> ParseInitOutcome(std::string_view name);
std::optional<FetchOutcome> ParseFetchOutcome(std::string_view name);
std::optional<PurchaseOutcome> ParsePurchaseOutcome(std::string_view name);
std::optional<ConfirmMode> ParseConfirmMode(std::string_view name);
std::optional<ProductType> ParseProductType(std::string_view name);

}  // namespace kits::iap
