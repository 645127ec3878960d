/*
 * Turns the settings JSON into outcomes and answers which one applies to a product. Reading starts
 * from a default-constructed object and replaces only the members present, while bad values are
 * reported through the reader. Lookups prefer a product's own outcome and otherwise use the
 * general one.
 */
#include "kits/iap/IapSettings.h"

#include "engine/core/Application.h"
#include "kits/KitFiles.h"

namespace kits::iap {

namespace {
constexpr std::string_view FetchNames = "one of success, failure, no_answer";
constexpr std::string_view PurchaseNames = "one of success, cancelled, failed, pending, no_answer";

// An absent key gives nullopt, which callers treat as "not set"; a present but unknown word is an
// error. Fail has to throw, as no value is returned after it.
template <class E>
std::optional<E> ReadOutcome(const engine::JsonReader& reader, std::string_view key,
                             std::optional<E> (*parse)(std::string_view), std::string_view expected) {
    if (!reader.Has(key)) return std::nullopt;
    if (auto value = parse(reader.Get<std::string>(key))) return value;
    reader.Fail(key, expected);
}
}  // namespace

FetchOutcome IapSettings::FetchFor(std::string_view productId) const {
    const auto it = products.find(productId);
    // Each outcome falls back separately: a product listing only a fetch failure fails its fetch
    // but still follows the general purchase outcome.
    return it != products.end() && it->second.fetch ? *it->second.fetch : fetch;
}

PurchaseOutcome IapSettings::PurchaseFor(std::string_view productId) const {
    const auto it = products.find(productId);
    return it != products.end() && it->second.purchase ? *it->second.purchase : purchase;
}

IapSettings IapSettings::FromJson(const engine::JsonReader& reader) {
    IapSettings s;
    // Falling back to the member's own value keeps the defaults in one place, the struct.
    s.init = ReadOutcome(reader, "init", &ParseInitOutcome, "one of success, failure, no_answer").value_or(s.init);
    s.fetch = ReadOutcome(reader, "fetch", &ParseFetchOutcome, FetchNames).value_or(s.fetch);
    s.purchase = ReadOutcome(reader, "purchase", &ParsePurchaseOutcome, PurchaseNames).value_or(s.purchase);
    s.confirm = ReadOutcome(reader, "confirm", &ParseConfirmMode, "one of window, always, never").value_or(s.confirm);
    s.answerDelaySeconds = reader.Get<double>("answerDelaySeconds", s.answerDelaySeconds);
    // Zero is accepted; -0.1 is rejected.
    if (s.answerDelaySeconds < 0) reader.Fail("answerDelaySeconds", "a number of seconds, 0 or more");
    if (reader.Has("products")) {
        const auto products = reader.Child("products");
        for (const auto& item : products.Node().items()) {
            const std::string& id = item.key();
            const auto entry = products.Child(id);
            // Unset outcomes stay empty instead of being filled in here, so a later change to the
            // general outcome still reaches this product.
            s.products[id] = {ReadOutcome(entry, "fetch", &ParseFetchOutcome, FetchNames),
                              ReadOutcome(entry, "purchase", &ParsePurchaseOutcome, PurchaseNames)};
        }
    }
    return s;
}

IapSettings IapSettings::Load(const std::filesystem::path& file) {
    const auto json = ReadSettingsFile(file);
    return json ? FromJson(engine::JsonReader(*json, file.string())) : IapSettings{};
}

std::filesystem::path IapSettings::DefaultFile() {
    return engine::Application::PersistentDataPath() / "kits" / "iap.json";
}

}  // namespace kits::iap
