#pragma once
// The store's product list as authored in assets/iap/IAPProductCatalog.json:
//   { "products": [ { "id": "qx_gems_1", "type": "Consumable", "title": "60 Gems",
//                     "description": "...", "price": 0.99, "currencyCode": "USD",
//                     "payout": { "currency": "Gems", "quantity": 60 } }, ... ] }
// "type" (default Consumable), "title", "description" and "payout" are optional. Errors name
// the file and the field (engine::AssetError).
#include "engine/core/Json.h"
#include "kits/iap/IapTypes.h"

#include <string>
#include <string_view>
#include <vector>

namespace kits::iap {

struct CatalogProduct {
    ProductDefinition definition;
    std::string title;
    std::string description;
    double price = 0;
    std::string currencyCode;  // ISO 4217, three capital letters
    std::string payoutCurrency;
    int payoutQuantity = 0;

    // "$0.99", "€1.09", "£4.49", else "0.99 CHF".
    std::string PriceText() const;
};

class ProductCatalog {
public:
    static constexpr const char* Asset = "iap/IAPProductCatalog";

    static ProductCatalog FromJson(const engine::JsonReader& reader);
    // Through engine::Resources (cached).
    static ProductCatalog LoadDefault();

    const std::vector<CatalogProduct>& Products() const { return products; }
    const CatalogProduct* Find(std::string_view id) const;

private:
    std::vector<CatalogProduct> products;
};

}  // namespace kits::iap
