#include "engine/core/Prefs.h"

#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace engine {

namespace {
struct Store {
    std::filesystem::path file;
    Json values = Json::object();
};

std::optional<Store>& Slot() {
    static std::optional<Store> store;
    return store;
}

Store& Current() {
    auto& slot = Slot();
    const auto file = Application::PersistentDataPath() / "prefs.json";
    if (slot && slot->file == file) return *slot;
    slot.emplace();
    slot->file = file;
    std::error_code ignored;
    std::filesystem::remove(std::filesystem::path(file.string() + ".tmp"), ignored);  // a save killed half-way
    std::ifstream in(file, std::ios::binary);
    if (!in) return *slot;
    std::ostringstream text;
    text << in.rdbuf();
    try {
        Json parsed = ParseJson(text.str(), file.string());
        if (parsed.is_object()) slot->values = std::move(parsed);
    } catch (const std::exception& e) {
        // Keep the unreadable file for a look; the next save must not destroy it.
        in.close();
        const auto aside = file.string() + ".unreadable";
        std::error_code ec;
        std::filesystem::rename(file, aside, ec);
        Log::Warning(std::string("Preferences unreadable, starting empty (kept as ") + aside + "): " + e.what());
    }
    return *slot;
}
}  // namespace

int Prefs::GetInt(const std::string& key, int fallback) {
    const auto& v = Current().values;
    auto it = v.find(key);
    return (it != v.end() && it->is_number_integer()) ? it->get<int>() : fallback;
}
void Prefs::SetInt(const std::string& key, int value) { Current().values[key] = value; }

float Prefs::GetFloat(const std::string& key, float fallback) {
    const auto& v = Current().values;
    auto it = v.find(key);
    return (it != v.end() && it->is_number()) ? it->get<float>() : fallback;
}
void Prefs::SetFloat(const std::string& key, float value) { Current().values[key] = value; }

std::string Prefs::GetString(const std::string& key, const std::string& fallback) {
    const auto& v = Current().values;
    auto it = v.find(key);
    return (it != v.end() && it->is_string()) ? it->get<std::string>() : fallback;
}
void Prefs::SetString(const std::string& key, const std::string& value) { Current().values[key] = value; }

bool Prefs::HasKey(const std::string& key) { return Current().values.contains(key); }
void Prefs::DeleteKey(const std::string& key) { Current().values.erase(key); }
void Prefs::DeleteAll() { Current().values = Json::object(); }

void Prefs::Save() {
    auto& store = Current();
    try {
        WriteFileAtomically(store.file, store.values.dump(2));
    } catch (const std::exception& e) {
        Log::Error("Preferences not saved to " + store.file.string() + ": " + e.what());
    }
}

void Prefs::Reload() { Slot().reset(); }

std::filesystem::path Prefs::File() { return Current().file; }

}  // namespace engine
