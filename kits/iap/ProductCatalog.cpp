#include "kits/iap/ProductCatalog.h"

#include "engine/core/Resources.h"

#include <array>
#include <cstdio>
#include <utility>

namespace kits::iap {

namespace {
bool IsCurrencyCode(std::string_view code) {
    if (code.size() != 3) return false;
    // Compares against plain ASCII letters, so the result does not depend on the locale; "usd" and
    // "US" are both refused.
    for (char c : code)
        if (c < 'A' || c > 'Z') return false;
    return true;
}

CatalogProduct ReadProduct(const engine::JsonReader& entry) {
    CatalogProduct p;
    p.definition.id = entry.Get<std::string>("id");
    if (p.definition.id.empty()) entry.Fail("id", "a product id that is not empty");
    const auto type = entry.Get<std::string>("type", "Consumable");
    if (auto parsed = ParseProductType(type)) p.definition.type = *parsed;
    else entry.Fail("type", "one of Consumable, NonConsumable, Subscription");
    // Without a title the id is shown instead, which is why the id is read and checked first.
    p.title = entry.Get<std::string>("title", p.definition.id);
    p.description = entry.Get<std::string>("description", "");
    p.price = entry.Get<double>("price");
    if (p.price < 0) entry.Fail("price", "a price of 0 or more");
    p.currencyCode = entry.Get<std::string>("currencyCode");
    if (!IsCurrencyCode(p.currencyCode)) entry.Fail("currencyCode", "a currency code of three capital letters");
    if (entry.Has("payout")) {
        const auto payout = entry.Child("payout");
        p.payoutCurrency = payout.Get<std::string>("currency");
        p.payoutQuantity = payout.Get<int>("quantity");
        // A payout is optional, but one that is present must grant something; a quantity left at 0
        // therefore means no payout was given.
        if (p.payoutQuantity <= 0) payout.Fail("quantity", "a quantity above 0");
    }
    return p;
}
}  // namespace

std::string CatalogProduct::PriceText() const {
    constexpr std::array<std::pair<std::string_view, const char*>, 4> Symbols{
        {{"USD", "$"}, {"EUR", "\u20ac"}, {"GBP", "\u00a3"}, {"JPY", "\u00a5"}}};
    char amount[32];
    std::snprintf(amount, sizeof amount, currencyCode == "JPY" ? "%.0f" : "%.2f", price);
    for (const auto& [code, symbol] : Symbols)
        if (code == currencyCode) return std::string(symbol) + amount;
    return std::string(amount) + " " + currencyCode;
}

ProductCatalog ProductCatalog::FromJson(const engine::JsonReader& reader) {
    ProductCatalog catalog;
    const auto entries = reader.Array("products", true);
    if (entries.empty()) reader.Fail("products", "at least one product");
    for (const auto& entry : entries) {
        auto product = ReadProduct(entry);
        // Looks only at the products added so far, so the second of two equal ids is the one
        // reported.
        if (catalog.Find(product.definition.id))
            throw engine::AssetError(entry.File(), entry.Path() + ".id",
                                     "product id '" + product.definition.id + "' is listed twice");
        catalog.products.push_back(std::move(product));
    }
    return catalog;
}

ProductCatalog ProductCatalog::LoadDefault() { return *engine::Resources::Load<ProductCatalog>(Asset); }

// The pointer refers into this catalogue's vector and is valid only while that catalogue lives and
// is not replaced.
const CatalogProduct* ProductCatalog::Find(std::string_view id) const {
    for (const auto& p : products)
        if (p.definition.id == id) return &p;
    return nullptr;
}

}  // namespace kits::iap
