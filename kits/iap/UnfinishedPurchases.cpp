#include "kits/iap/UnfinishedPurchases.h"

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace kits::iap {

std::filesystem::path UnfinishedPurchases::File() {
    return engine::Application::PersistentDataPath() / "kits" / "iap-unfinished.json";
}

void UnfinishedPurchases::Load() {
    purchases.clear();
    stuck.clear();
    const auto file = File();
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return;
    try {
        std::ifstream in(file, std::ios::binary);
        const std::string text((std::istreambuf_iterator<char>(in)), {});
        const engine::Json doc = engine::ParseJson(text, file.string());
        for (const auto& entry : doc.at("purchases")) {
            Product p;
            p.definition.id = entry.at("productId").get<std::string>();
            p.transactionID = entry.at("transactionID").get<std::string>();
            p.receipt = entry.value("receipt", std::string());
            p.availableToPurchase = true;
            if (Has(p.transactionID)) {
                engine::Log::Warning("[IapKit] " + file.string() + " repeats transaction " + p.transactionID +
                                     "; it is delivered once");
                continue;
            }
            purchases.push_back(std::move(p));
        }
    } catch (const std::exception& e) {
        purchases.clear();
        std::string kept;
        try {
            kept = "kept as " + engine::KeepAside(file, "unreadable").string();
        } catch (const std::exception& moving) {
            kept = std::string("left in place: ") + moving.what();
            stuck = file.string() + " is unreadable and could not be moved aside";
        }
        engine::Log::Error("[IapKit] " + file.string() + " could not be read (" + e.what() + "); " + kept);
    }
}

bool UnfinishedPurchases::Has(std::string_view transactionID) const {
    for (const auto& p : purchases)
        if (p.transactionID == transactionID) return true;
    return false;
}

void UnfinishedPurchases::Add(const Product& product) {
    if (Has(product.transactionID)) return;
    purchases.push_back(product);
    try {
        Write();
    } catch (...) {
        purchases.pop_back();
        throw;
    }
}

bool UnfinishedPurchases::Remove(std::string_view transactionID) {
    for (auto it = purchases.begin(); it != purchases.end(); ++it) {
        if (it->transactionID != transactionID) continue;
        purchases.erase(it);
        try {
            Write();
        } catch (const std::exception& e) {
            // Delivered again after a restart; the game knows it granted it and only confirms.
            engine::Log::Error(std::string("[IapKit] Finished purchase not written: ") + e.what());
        }
        return true;
    }
    return false;
}

void UnfinishedPurchases::Write() const {
    engine::Json list = engine::Json::array();
    for (const auto& p : purchases)
        list.push_back({{"productId", p.definition.id}, {"transactionID", p.transactionID}, {"receipt", p.receipt}});
    // Never written over a damaged file that could not be kept aside.
    if (!stuck.empty()) throw std::runtime_error(stuck);
    const auto file = File();
    try {
        engine::WriteFileAtomically(file, engine::Json{{"purchases", list}}.dump(2));
    } catch (const std::exception& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

}  // namespace kits::iap
