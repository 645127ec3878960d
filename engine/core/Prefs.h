#pragma once
// Key-value preferences in one JSON file in the data folder, written atomically on Save.
#include <filesystem>
#include <string>

namespace engine {

class Prefs {
public:
    static int GetInt(const std::string& key, int fallback = 0);
    static void SetInt(const std::string& key, int value);
    static float GetFloat(const std::string& key, float fallback = 0);
    static void SetFloat(const std::string& key, float value);
    static std::string GetString(const std::string& key, const std::string& fallback = {});
    static void SetString(const std::string& key, const std::string& value);
    static bool HasKey(const std::string& key);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
    // Forget what is in memory and read the file again (tests; a new data folder).
    static void Reload();
    static std::filesystem::path File();
};

}  // namespace engine
