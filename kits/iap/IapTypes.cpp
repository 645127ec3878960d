/*
 * Translates the kit's enums to and from the text used in JSON and logs. Each enum has one
 * constexpr table of value and name pairs, and two templates search it in either direction. The
 * public functions just bind a table to a template, so a name that is written can be parsed back
 * from the same row. PurchaseFailureReason and ProductType use capitalised names, while the
 * outcomes and the confirm mode use lower case.
 */
#include "kits/iap/IapTypes.h"

#include <array>
#include <utility>

namespace kits::iap {

namespace {
// N must equal the number of rows. Too many rows do not compile, but a spare slot would hold a
// null name, which Parse would then compare as text.
template <class E, size_t N>
using Table = std::array<std::pair<E, const char*>, N>;

constexpr Table<PurchaseFailureReason, 8> ReasonNames{{
    {PurchaseFailureReason::PurchasingUnavailable, "PurchasingUnavailable"},
    {PurchaseFailureReason::ExistingPurchasePending, "ExistingPurchasePending"},
    {PurchaseFailureReason::ProductUnavailable, "ProductUnavailable"},
    {PurchaseFailureReason::SignatureInvalid, "SignatureInvalid"},
    {PurchaseFailureReason::UserCancelled, "UserCancelled"},
    {PurchaseFailureReason::PaymentDeclined, "PaymentDeclined"},
    {PurchaseFailureReason::DuplicateTransaction, "DuplicateTransaction"},
    {PurchaseFailureReason::Unknown, "Unknown"},
}};
constexpr Table<InitOutcome, 3> InitNames{{
    {InitOutcome::Success, "success"},
    {InitOutcome::Failure, "failure"},
    {InitOutcome::NoAnswer, "no_answer"},
}};
constexpr Table<FetchOutcome, 3> FetchNames{{
    {FetchOutcome::Success, "success"},
    {FetchOutcome::Failure, "failure"},
    {FetchOutcome::NoAnswer, "no_answer"},
}};
constexpr Table<PurchaseOutcome, 5> PurchaseNames{{
    {PurchaseOutcome::Success, "success"},
    {PurchaseOutcome::Cancelled, "cancelled"},
    {PurchaseOutcome::Failed, "failed"},
    {PurchaseOutcome::Pending, "pending"},
    {PurchaseOutcome::NoAnswer, "no_answer"},
}};
constexpr Table<ConfirmMode, 3> ConfirmNames{{
    {ConfirmMode::Window, "window"},
    {ConfirmMode::Always, "always"},
    {ConfirmMode::Never, "never"},
}};
constexpr Table<ProductType, 3> TypeNames{{
    {ProductType::Consumable, "Consumable"},
    {ProductType::NonConsumable, "NonConsumable"},
    {ProductType::Subscription, "Subscription"},
}};

// Linear search, first match wins. A new enumerator needs a row here too, since the compiler does
// not report a missing one.
template <class E, size_t N>
const char* NameOf(const Table<E, N>& table, E value) {
    for (const auto& [v, name] : table)
        if (v == value) return name;
    // Reached for a value without a row, so callers always get a printable string and never null.
    return "?";
}
template <class E, size_t N>
std::optional<E> Parse(const Table<E, N>& table, std::string_view name) {
    // The comparison is exact and case-sensitive: "no_answer" matches, "No_Answer" gives nullopt,
    // and the caller decides whether that is an error.
    for (const auto& [v, text] : table)
        if (name == text) return v;
    return std::nullopt;
}
}  // namespace

const char* ReasonName(PurchaseFailureReason reason) { return NameOf(ReasonNames, reason); }
const char* InitOutcomeName(InitOutcome outcome) { return NameOf(InitNames, outcome); }
const char* FetchOutcomeName(FetchOutcome outcome) { return NameOf(FetchNames, outcome); }
const char* PurchaseOutcomeName(PurchaseOutcome outcome) { return NameOf(PurchaseNames, outcome); }
const char* ProductTypeName(ProductType type) { return NameOf(TypeNames, type); }
std::optional<InitOutcome> ParseInitOutcome(std::string_view name) { return Parse(InitNames, name); }
std::optional<FetchOutcome> ParseFetchOutcome(std::string_view name) { return Parse(FetchNames, name); }
std::optional<PurchaseOutcome> ParsePurchaseOutcome(std::string_view name) { return Parse(PurchaseNames, name); }
std::optional<ConfirmMode> ParseConfirmMode(std::string_view name) { return Parse(ConfirmNames, name); }
std::optional<ProductType> ParseProductType(std::string_view name) { return Parse(TypeNames, name); }

}  // namespace kits::iap
