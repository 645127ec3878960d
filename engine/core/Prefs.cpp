/*
 * Holds one JSON object in memory and serves the typed getters and setters from it. Each access
 * goes through Current(), which loads the file on first use, after Reload, or when the data path
 * has changed. Getters go on through Typed, which turns a missing or unsuitable value into the
 * fallback. Setters and deletions change memory alone; Save is what puts them on disk.
 */
#include "engine/core/Prefs.h"

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace engine {

namespace {
struct Store {
    std::filesystem::path file;
    Json values = Json::object();
};

// Empty until the first access and again after Reload; Current() takes emptiness as the sign to
// read the file.
std::optional<Store>& Slot() {
    static std::optional<Store> store;
    return store;
}

Store& Current() {
    auto& slot = Slot();
    const auto file = Application::PersistentDataPath() / "prefs.json";
    // The path is compared on each call, so a new data folder brings in its own file. The old
    // store is then replaced, along with changes not yet saved.
    if (slot && slot->file == file) return *slot;
    // The empty store is in place before any reading, so a missing or unreadable file leaves a
    // usable store, and later calls return it without trying again.
    slot.emplace();
    slot->file = file;
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::path(file.string() + ".tmp"), ignored);  // a save killed half-way
    std::ifstream in(file, std::ios::binary);
    if (!in) return *slot;
    try {
        // The size is checked before the content is read, so an oversized file never gets loaded
        // into memory.
        std::error_code sizeError;
        const uintmax_t bytes = std::filesystem::file_size(file, sizeError);
        if (sizeError) throw std::runtime_error(file.string() + " is not a file: " + sizeError.message());
        if (bytes > Prefs::MaxFileBytes)
            throw std::runtime_error(file.string() + " is " + std::to_string(bytes) +
                                     " bytes, far more than any preferences (at most " +
                                     std::to_string(Prefs::MaxFileBytes) + ")");
        std::ostringstream text;
        text << in.rdbuf();
        Json parsed = ParseJson(text.str(), file.string());
        if (parsed.is_object()) slot->values = std::move(parsed);
    } catch (const std::exception& e) {
        // Keep the unreadable file for a look; the next save must not destroy it, nor may a
        // later unreadable file replace this copy.
        in.close();
        std::string kept;
        // A failure to move the file is caught here, so it ends up in the warning text and does
        // not keep the caller from getting its empty store.
        try {
            kept = "kept as " + KeepAside(file, "unreadable").string();
        } catch (const std::exception& moving) {
            kept = std::string("could not be kept aside: ") + moving.what();
        }
        Log::Warning("Preferences unreadable, starting empty (" + kept + "): " + e.what());
    }
    return *slot;
}
}  // namespace

namespace {
// The stored value when it is the kind asked for; anything else takes the fallback, with a
// warning naming the key (an edited file, or a value another version wrote).
template <class Read>
auto Typed(const std::string& key, const char* expected, Read read) -> decltype(read(std::declval<const Json&>())) {
    const auto& values = Current().values;
    const auto it = values.find(key);
    // A key that was never set is normal and takes the fallback without a warning.
    if (it == values.end()) return std::nullopt;
    auto value = read(*it);
    if (!value) Log::Warning("Preferences: '" + key + "' is not " + expected + "; its default is used");
    return value;
}
}  // namespace

int Prefs::GetInt(const std::string& key, int fallback) {
    return Typed(key, "a whole number in the 32-bit range",
                 [](const Json& v) -> std::optional<int> {
                     // Unsigned values are tested first because one above the signed 64-bit range
                     // would wrap when read as int64_t: 18446744073709551615 would turn into -1
                     // and pass as an int.
                     if (v.is_number_unsigned())
                         return v.get<uint64_t>() <= static_cast<uint64_t>(std::numeric_limits<int>::max())
                                    ? std::optional<int>(static_cast<int>(v.get<uint64_t>()))
                                    : std::nullopt;
                     // A number written with a fraction, such as 3.0, is stored as floating point
                     // and so is not accepted here.
                     if (v.is_number_integer() && std::in_range<int>(v.get<int64_t>()))
                         return static_cast<int>(v.get<int64_t>());
                     return std::nullopt;
                 })
        .value_or(fallback);
}
void Prefs::SetInt(const std::string& key, int value) { Current().values[key] = value; }

float Prefs::GetFloat(const std::string& key, float fallback) {
    return Typed(key, "a number a float holds",
                 [](const Json& v) -> std::optional<float> {
                     // Whole numbers are accepted too: a stored 3 reads as 3.0f.
                     if (!v.is_number()) return std::nullopt;
                     const double d = v.get<double>();
                     // Checked before the cast, since a double beyond the float range, such as
                     // 1e39, has no defined float value.
                     if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
                     return static_cast<float>(d);
                 })
        .value_or(fallback);
}
void Prefs::SetFloat(const std::string& key, float value) { Current().values[key] = value; }

std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
    return Typed(key, "a text",
                 [](const Json& v) -> std::optional<std::string> {
                     if (!v.is_string()) return std::nullopt;
                     return v.get<std::string>();
                 })
        .value_or(fallback);
}
void Prefs::SetString(const std::string& key, const std::string& value) { Current().values[key] = value; }

bool Prefs::HasKey(const std::string& key) { return Current().values.contains(key); }
void Prefs::DeleteKey(const std::string& key) { Current().values.erase(key); }
// The file keeps its old content until the next Save.
void Prefs::DeleteAll() { Current().values = Json::object(); }

// Reports failure in the log alone; the values stay in memory, so a later call can try again.
void Prefs::Save() {
    auto& store = Current();
    const std::string text = store.values.dump(2);
    // Never write what the next start would set aside unread: the file on disk stays.
    if (text.size() > MaxFileBytes) {
        Log::Error("Preferences not saved to " + store.file.string() + ": " + std::to_string(text.size()) +
                   " bytes, above the " + std::to_string(MaxFileBytes) + " a start reads");
        return;
    }
    try {
        WriteFileAtomically(store.file, text);
    } catch (const std::exception& e) {
        Log::Error("Preferences not saved to " + store.file.string() + ": " + e.what());
    }
}

// Drops unsaved changes; the file is read at the next access, not here.
void Prefs::Reload() { Slot().reset(); }

// Goes through Current(), so asking for the path can also load the file.
std::filesystem::path Prefs::File() { return Current().file; }

}  // namespace engine
