#pragma once
// How the purchase stand-in answers: read from <data>/kits/iap.json when the kit is made, or set
// by tests through IapKit::Settings(). Every member is optional in the file:
//   { "init": "success" | "failure" | "no_answer",
//     "fetch": "success" | "failure" | "no_answer",
//     "purchase": "success" | "cancelled" | "failed" | "pending" | "no_answer",
//     "products": { "qx_gems_3": { "fetch": "failure", "purchase": "pending" } },
//     "confirm": "window" | "always" | "never",   the Buy / Cancel overlay; "window": only in a window
//     "answerDelaySeconds": 0.1 }                 every answer comes at least one frame later
#include "engine/core/Json.h"
#include "kits/iap/IapTypes.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace kits::iap {

struct IapSettings {
    struct PerProduct {
        std::optional<FetchOutcome> fetch;
        std::optional<PurchaseOutcome> purchase;
    };

    InitOutcome init = InitOutcome::Success;
    FetchOutcome fetch = FetchOutcome::Success;
    PurchaseOutcome purchase = PurchaseOutcome::Success;
    std::map<std::string, PerProduct, std::less<>> products;
    ConfirmMode confirm = ConfirmMode::Window;
    double answerDelaySeconds = 0.1;

    FetchOutcome FetchFor(std::string_view productId) const;
    PurchaseOutcome PurchaseFor(std::string_view productId) const;

    // Throws engine::AssetError naming the file and the field.
    static IapSettings FromJson(const engine::JsonReader& reader);
    // Missing file: the defaults. Unreadable or malformed: engine::AssetError.
    static IapSettings Load(const std::filesystem::path& file);
    // <data>/kits/iap.json
    static std::filesystem::path DefaultFile();
};

}  // namespace kits::iap
