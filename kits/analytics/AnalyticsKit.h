#pragma once
// Read first: a local stand-in for the phone's analytics, crash-reporting and remote
// configuration service. One per engine, kept alive across scene loads, made on first use:
//   auto& kit = kits::analytics::AnalyticsKit::For(engine);
// - CheckAndFixDependenciesAsync, FetchRemoteConfigAsync and ActivateRemoteConfigAsync answer
//   on a later frame step (KitDispatcher), as the settings choose (AnalyticsSettings.h), and
//   fail once the settings' time-out has passed without an answer (no_answer, a long delay); a
//   callback whose owner died is dropped, one that throws is logged and never reaches the kit.
// - LogEvent records events in memory and appends them, one JSON object a line, to
//   <data>/analytics/events.jsonl; CrashLog does the same with <data>/analytics/crash_log.jsonl.
//   Both drop what arrives while their collection switch is off (counted).
// - Remote values: the defaults of assets/remote/RemoteConfigDefaults.json, overridden by what
//   an activation took from <data>/remote_config.json.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "kits/analytics/AnalyticsSettings.h"
#include "kits/analytics/AnalyticsTypes.h"
#include "kits/analytics/RemoteConfigStore.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace engine {
class Engine;
}

namespace kits::analytics {

class AnalyticsKit final : public engine::Component {
public:
    static constexpr const char* DefaultsAsset = "remote/RemoteConfigDefaults";

    // The kit of this engine; made in the kept-alive scene (settings and defaults read then).
    static AnalyticsKit& For(engine::Engine& eng);

    static std::filesystem::path SettingsFile();      // <data>/kits/analytics.json
    static std::filesystem::path EventsFile();        // <data>/analytics/events.jsonl
    static std::filesystem::path CrashLogFile();      // <data>/analytics/crash_log.jsonl
    static std::filesystem::path RemoteConfigFile();  // <data>/remote_config.json

    AnalyticsSettings& Settings() { return settings; }
    void ReloadSettings() { settings = AnalyticsSettings::Load(SettingsFile()); }

    // App -------------------------------------------------------------------------------------
    void CheckAndFixDependenciesAsync(std::function<void(const DependencyAnswer&)> callback,
                                      engine::LifeToken owner = {});
    bool DependenciesAvailable() const { return dependenciesAvailable; }
    // The device's network, as the engine reports it, unless the settings cut it.
    bool IsNetworkReachable() const;

    // Analytics -------------------------------------------------------------------------------
    struct LoggedEvent {
        std::string Name;
        std::vector<Parameter> Parameters;
    };
    void SetAnalyticsCollectionEnabled(bool enabled) { analyticsCollection = enabled; }
    bool AnalyticsCollectionEnabled() const { return analyticsCollection; }
    // Raises KitError before the dependencies are available, for an empty name, or when the
    // settings say so.
    void LogEvent(const std::string& name);
    void LogEvent(const std::string& name, const std::vector<Parameter>& parameters);
    const std::vector<LoggedEvent>& Events() const { return events; }
    size_t DroppedEvents() const { return droppedEvents; }

    // Crash reports ---------------------------------------------------------------------------
    void SetCrashlyticsCollectionEnabled(bool enabled) { crashCollection = enabled; }
    bool CrashlyticsCollectionEnabled() const { return crashCollection; }
    void SetReportUncaughtExceptionsAsFatal(bool fatal) { uncaughtAsFatal = fatal; }
    bool ReportsUncaughtExceptionsAsFatal() const { return uncaughtAsFatal; }
    // Raises KitError when the settings say so.
    void CrashLog(const std::string& message);
    const std::vector<std::string>& CrashLogLines() const { return crashLines; }
    size_t DroppedCrashLogLines() const { return droppedCrashLines; }

    // Remote configuration --------------------------------------------------------------------
    void FetchRemoteConfigAsync(double maxCacheAgeSeconds, std::function<void(const TaskAnswer&)> callback,
                                engine::LifeToken owner = {});
    void ActivateRemoteConfigAsync(std::function<void(const TaskAnswer&)> callback, engine::LifeToken owner = {});
    std::string RemoteConfigValue(std::string_view key) const { return remote.GetString(key); }
    RemoteConfigStore& RemoteConfig() { return remote; }

protected:
    void Awake() override;

private:
    void Answer(std::function<void()> answer, engine::LifeToken owner);
    // `answer` (none: the service keeps silent) as the settings' delay says, else `timedOut`
    // once the settings' time-out has passed.
    void AnswerWithin(std::function<void()> answer, std::function<void()> timedOut, engine::LifeToken owner,
                      const char* what);
    std::string TimeOutError(const char* what) const;
    TaskAnswer TimedOut(const char* what) const;
    void Append(const std::filesystem::path& file, const std::string& line, bool& warned);
    static TaskAnswer Refused(TaskOutcome outcome, const char* what);

    AnalyticsSettings settings;
    RemoteConfigStore remote;
    bool dependenciesAvailable = false;
    bool analyticsCollection = false;
    bool crashCollection = false;
    bool uncaughtAsFatal = false;
    std::vector<LoggedEvent> events;
    std::vector<std::string> crashLines;
    size_t droppedEvents = 0;
    size_t droppedCrashLines = 0;
    bool eventsFileWarned = false;
    bool crashFileWarned = false;
};

}  // namespace kits::analytics
