#pragma once
// Authored JSON assets under the asset folder, loaded once and cached.
// A record type T provides `static T FromJson(const engine::JsonReader&)`.
#include "engine/core/Json.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace engine {

class Resources {
public:
    // Where assets live; defaults to the source tree's assets folder (or $CORVANTINE_ASSETS).
    static void SetRoot(std::filesystem::path root);
    static const std::filesystem::path& Root();

    // path is relative to the root, without ".json" (e.g. "rules/Rules").
    template <class T>
    static std::shared_ptr<const T> Load(const std::string& path) {
        auto& slot = Cache()[path];
        if (auto hit = std::static_pointer_cast<const T>(slot)) return hit;
        const Json doc = ReadJson(path);
        // Every asset is an object; a list in its place would read as a record of defaults.
        if (!doc.is_object()) throw AssetError(FileName(path), "", "expected an object");
        std::shared_ptr<const T> record;
        try {
            record = std::make_shared<const T>(T::FromJson(JsonReader(doc, FileName(path))));
        } catch (const nlohmann::json::exception& e) {
            // The library's own errors name neither file nor field.
            throw AssetError(FileName(path), "", e.what());
        }
        slot = record;
        return record;
    }
    static Json ReadJson(const std::string& path);
    static std::string ReadText(const std::string& relativeFile);
    static bool Exists(const std::string& path);
    static std::string FileName(const std::string& path) { return path + ".json"; }
    static void ClearCache() { Cache().clear(); }

private:
    static std::map<std::string, std::shared_ptr<const void>>& Cache();
};

}  // namespace engine
