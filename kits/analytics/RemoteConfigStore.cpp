/*
 * Answers lookups of text settings from layers that fill at different moments. A fetch puts new
 * values into a waiting layer only, an activation copies that layer over the active one, and a
 * lookup tries the active values before the defaults. Fetched values therefore stay invisible to
 * lookups until the next activation.
 */
#include "kits/analytics/RemoteConfigStore.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

#include <fstream>
#include <sstream>

namespace kits::analytics {

RemoteConfigStore::Values RemoteConfigStore::ValuesFrom(const engine::Json& object) {
    Values out;
    // Text is stored without quotes, other kinds as their JSON text: "5" and 5 both become 5, and
    // true becomes the text true.
    for (auto it = object.begin(); it != object.end(); ++it)
        out[it.key()] = it->is_string() ? it->get<std::string>() : it->dump();
    return out;
}

void RemoteConfigStore::LoadDefaults(const std::string& assetPath) {
    // Cleared before reading, so a failed load leaves no defaults rather than the earlier ones.
    defaults.clear();
    try {
        const engine::Json doc = engine::Resources::ReadJson(assetPath);
        if (!doc.is_object())
            throw engine::AssetError(engine::Resources::FileName(assetPath), "", "expected an object");
        defaults = ValuesFrom(doc);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Analytics kit: no remote configuration defaults: ") + e.what());
    }
}

bool RemoteConfigStore::Fetch(const std::filesystem::path& serverFile, double now, double maxCacheAgeSeconds,
                              std::string& error) {
    // With a limit of 60, a fetch made at 100 is reused at 159 and read again at 160. Failures
    // leave lastFetch alone, so they are not cached.
    if (lastFetch && now - *lastFetch < maxCacheAgeSeconds) return true;
    std::error_code ec;
    Values values;
    if (std::filesystem::exists(serverFile, ec)) {
        std::ifstream in(serverFile, std::ios::binary);
        if (!in) {
            error = serverFile.string() + ": cannot be read";
            return false;
        }
        std::stringstream text;
        text << in.rdbuf();
        try {
            const engine::Json doc = engine::ParseJson(text.str(), serverFile.string());
            if (!doc.is_object()) throw engine::AssetError(serverFile.string(), "", "expected an object");
            values = ValuesFrom(doc);
        } catch (const std::exception& e) {
            error = e.what();
            return false;
        }
    }
    // A missing file arrives here with empty values, so the next activation empties the active
    // layer and lookups fall back to the defaults.
    fetched = std::move(values);
    fetchedPending = true;
    lastFetch = now;
    return true;
}

bool RemoteConfigStore::Activate() {
    if (!fetchedPending) return false;
    fetchedPending = false;
    // Compared before the copy, since afterwards the two would always be equal.
    const bool changed = fetched != active;
    active = fetched;
    return changed;
}

std::string RemoteConfigStore::GetString(std::string_view key) const {
    if (auto it = active.find(key); it != active.end()) return it->second;
    if (auto it = defaults.find(key); it != defaults.end()) return it->second;
    return {};
}

}  // namespace kits::analytics
