#pragma once
// The remote-configuration values of the analytics stand-in, in three layers: the defaults
// shipped with the game, the values last fetched from the "server" (a JSON file in the data
// folder) and the active values, which only an activation replaces. A value is text; a member
// of another JSON kind is kept as its JSON text.
#include "engine/core/Json.h"

#include <filesystem>
#include <map>
#include <optional>
#include <string>

namespace kits::analytics {

class RemoteConfigStore {
public:
    using Values = std::map<std::string, std::string, std::less<>>;

    void SetDefaults(Values values) { defaults = std::move(values); }
    // The defaults from an asset (path under the asset folder, without ".json"); a missing or
    // bad asset is logged and leaves no defaults.
    void LoadDefaults(const std::string& assetPath);

    // Reads the server file. A missing file is a server without values; a bad one fails with
    // `error` naming the file. A fetch younger than `maxCacheAgeSeconds` is reused.
    bool Fetch(const std::filesystem::path& serverFile, double now, double maxCacheAgeSeconds, std::string& error);
    // Makes the fetched values active; true when that changed them.
    bool Activate();

    // The active value, else the default, else the empty text.
    std::string GetString(std::string_view key) const;
    const Values& Active() const { return active; }
    const Values& Defaults() const { return defaults; }

    static Values ValuesFrom(const engine::Json& object);

private:
    Values defaults;
    Values fetched;
    Values active;
    bool fetchedPending = false;
    std::optional<double> lastFetch;
};

}  // namespace kits::analytics
