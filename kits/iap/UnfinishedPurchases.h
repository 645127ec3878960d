#pragma once
// Purchases the store has completed and the game has not yet confirmed as granted and saved.
// Kept in <data>/kits/iap-unfinished.json so that a purchase survives the game closing between
// the store's answer and the game's save: the kit delivers it again after the next start.
// One entry per transaction: a file that repeats one (edited, or merged by hand) keeps the first.
#include "kits/iap/IapTypes.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace kits::iap {

class UnfinishedPurchases {
public:
    static std::filesystem::path File();
    // An unreadable file is moved aside under a time-stamped name (named in the error), so
    // nothing in it is lost and no earlier copy is replaced.
    void Load();
    // On disk when it returns; throws std::runtime_error naming the file when it cannot be
    // written, and then the purchase is not kept. A transaction already kept is not added twice.
    void Add(const Product& product);
    bool Has(std::string_view transactionID) const;
    // False when no unfinished purchase has that transaction.
    bool Remove(std::string_view transactionID);
    const std::vector<Product>& All() const { return purchases; }

private:
    void Write() const;
    std::vector<Product> purchases;
    std::string stuck;  // why nothing may be written, or empty
};

}  // namespace kits::iap
