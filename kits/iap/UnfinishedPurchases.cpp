/*
 * Keeps the list of unfinished purchases in memory and mirrors it to a JSON file. Load replaces
 * the list with what the file holds; Add and a successful Remove change the list first and then
 * rewrite the whole file through Save. File errors are logged instead of thrown, so the caller
 * carries on with the list in memory.
 */
#include "kits/iap/UnfinishedPurchases.h"

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

#include <fstream>
#include <iterator>
#include <system_error>

namespace kits::iap {

std::filesystem::path UnfinishedPurchases::File() {
    return engine::Application::PersistentDataPath() / "kits" / "iap-unfinished.json";
}

void UnfinishedPurchases::Load() {
    purchases.clear();
    const auto file = File();
    std::error_code ec;
    // With the error code overload, a failed check counts as no file and leaves the list empty
    // instead of throwing.
    if (!std::filesystem::exists(file, ec)) return;
    try {
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        const engine::Json doc = engine::ParseJson(text, file.string());
        for (const auto& entry : doc.at("purchases")) {
            Product p;
            // A missing id or transaction throws and drops the whole load, while a missing receipt
            // is accepted as empty.
            p.definition.id = entry.at("productId").get<std::string>();
            p.transactionID = entry.at("transactionID").get<std::string>();
            p.receipt = entry.value("receipt", std::string());
            p.availableToPurchase = true;
            purchases.push_back(std::move(p));
        }
    } catch (const std::exception& e) {
        // Discards entries read before the error, so a half-read list is never used. The input
        // stream was already closed when the try block unwound, so the file is not held open
        // during the rename.
        purchases.clear();
        const auto aside = std::filesystem::path(file.string() + ".unreadable");
        std::filesystem::rename(file, aside, ec);
        engine::Log::Error("[IapKit] " + file.string() + " could not be read (" + e.what() + "); kept as " +
                           aside.string());
    }
}

void UnfinishedPurchases::Add(const Product& product) {
    purchases.push_back(product);
    Save();
}

bool UnfinishedPurchases::Remove(std::string_view transactionID) {
    for (auto it = purchases.begin(); it != purchases.end(); ++it) {
        if (it->transactionID != transactionID) continue;
        purchases.erase(it);
        Save();
        // Returns straight after the erase, which invalidated the iterator; at most one entry goes
        // per call.
        return true;
    }
    return false;
}

void UnfinishedPurchases::Save() const {
    engine::Json list = engine::Json::array();
    for (const auto& p : purchases)
        list.push_back({{"productId", p.definition.id}, {"transactionID", p.transactionID}, {"receipt", p.receipt}});
    try {
        engine::WriteFileAtomically(File(), engine::Json{{"purchases", list}}.dump(2));
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("[IapKit] Unfinished purchases not written: ") + e.what());
    }
}

}  // namespace kits::iap
