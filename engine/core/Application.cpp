#include "engine/core/Application.h"

#include "engine/core/Log.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <thread>

extern char** environ;

namespace engine {

namespace {
std::filesystem::path DefaultDataPath() {
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg) return std::filesystem::path(xdg) / "corvantine";
    if (const char* home = std::getenv("HOME"); home && *home)
        return std::filesystem::path(home) / ".local" / "share" / "corvantine";
    return std::filesystem::temp_directory_path() / "corvantine";
}
// The environment is read once, on first use. The reference is shared, so a later override shows
// through references handed out earlier.
std::filesystem::path& DataPath() {
    static std::filesystem::path path = DefaultDataPath();
    return path;
}
std::string& LastUrl() {
    static std::string url;
    return url;
}
bool& OpenerEnabled() {
    static bool enabled = false;
    return enabled;
}
}  // namespace

const std::filesystem::path& Application::PersistentDataPath() {
    std::error_code ec;
    std::filesystem::create_directories(DataPath(), ec);
    return DataPath();
}

void Application::SetPersistentDataPath(std::filesystem::path path) { DataPath() = std::move(path); }

bool Application::IsDevelopmentBuild() {
#ifdef NDEBUG
    // Presence alone counts: the variable set to "0" still answers true.
    return std::getenv("CORVANTINE_DEVELOPMENT") != nullptr;
#else
    return true;
#endif
}

const std::string& Application::LastOpenedURL() { return LastUrl(); }
void Application::SetOpenerEnabled(bool enabled) { OpenerEnabled() = enabled; }

bool Application::OpenURL(const std::string& url) {
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) {
        Log::Warning("OpenURL refused a link that is not http(s)");
        return false;
    }
    LastUrl() = url;
    Log::Info("OpenURL " + url);
    if (!OpenerEnabled()) return true;
    const char* argv[] = {"xdg-open", url.c_str(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, const_cast<char* const*>(argv), environ) != 0) {
        Log::Warning("OpenURL: xdg-open could not be started");
        return false;
    }
    // Reap the opener in the background so it leaves no zombie; the browser outlives it.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace engine
