#pragma once
// Key-value preferences in one JSON file in the data folder, written atomically on Save.
#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

class Prefs {
public:
    // A hundred times the largest file a long play writes (two claim times, about 100 bytes):
    // a bigger file is damage, kept aside unread, and the game starts with empty preferences.
    static constexpr uintmax_t MaxFileBytes = 16 * 1024;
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
