#pragma once
// Purchases the store has completed and the game has not yet confirmed as granted and saved.
// Kept in <data>/kits/iap-unfinished.json so that a purchase survives the game closing between
// the store's answer and the game's save: the kit delivers it again after the next start.
#include "kits/iap/IapTypes.h"

#include <filesystem>
#include <string_view>
#include <vector>

namespace kits::iap {

class UnfinishedPurchases {
public:
    static std::filesystem::path File();
    // An unreadable file is moved aside (named in the error) so nothing in it is lost.
    void Load();
    void Add(const Product& product);
    // False when no unfinished purchase has that transaction.
    bool Remove(std::string_view transactionID);
    const std::vector<Product>& All() const { return purchases; }

private:
    void Save() const;
    std::vector<Product> purchases;
};

}  // namespace kits::iap
