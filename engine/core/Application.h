#pragma once
// What the platform tells the game about itself: data folder, version, identifier, links.
#include <filesystem>
#include <string>

namespace engine {

class Application {
public:
    // The per-user data folder ($XDG_DATA_HOME/corvantine or ~/.local/share/corvantine) unless
    // overridden (--data-dir).
    static const std::filesystem::path& PersistentDataPath();
    static void SetPersistentDataPath(std::filesystem::path path);
    static std::string Version() { return CORVANTINE_VERSION; }
    static std::string Identifier() { return "com.tessarin.corvantine"; }
    static std::string Platform() { return "linux"; }
    static bool IsDevelopmentBuild();
    static bool IsNetworkReachable() { return true; }
    // Hands the link, as one argument, to the desktop's opener (never through a shell).
    // Only http and https links are opened. Headless runs record the link instead.
    static bool OpenURL(const std::string& url);
    static const std::string& LastOpenedURL();
    static void SetOpenerEnabled(bool enabled);
};

}  // namespace engine
