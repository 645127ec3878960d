#include "kits/analytics/AnalyticsKit.h"

#include "kits/KitFiles.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "kits/KitDispatcher.h"


namespace kits::analytics {

namespace {

double UnixSecondsNow() {
    const auto now = engine::WallClock::UtcNow();
    return static_cast<double>(now.UtcTicks() - engine::DateTime::UnixEpochTicks) / engine::DateTime::TicksPerSecond;
}

// Text from the game may hold anything; a line of the log must still be written.
std::string JsonLine(const engine::Json& line) {
    return line.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

}  // namespace

AnalyticsKit& AnalyticsKit::For(engine::Engine& eng) {
    static engine::Ref<AnalyticsKit> cached;
    if (AnalyticsKit* kit = cached.Get(); kit && &kit->engine() == &eng) return *kit;
    for (AnalyticsKit* kit : eng.FindObjectsOfType<AnalyticsKit>(true)) {
        cached = kit;
        return *kit;
    }
    auto& object = eng.Scenes().PersistentScene().CreateObject("AnalyticsKit");
    auto& created = object.AddComponent<AnalyticsKit>();
    cached = &created;
    return created;
}

std::filesystem::path AnalyticsKit::SettingsFile() {
    return engine::Application::PersistentDataPath() / "kits" / "analytics.json";
}
std::filesystem::path AnalyticsKit::EventsFile() {
    return engine::Application::PersistentDataPath() / "analytics" / "events.jsonl";
}
std::filesystem::path AnalyticsKit::CrashLogFile() {
    return engine::Application::PersistentDataPath() / "analytics" / "crash_log.jsonl";
}
std::filesystem::path AnalyticsKit::RemoteConfigFile() {
    return engine::Application::PersistentDataPath() / "remote_config.json";
}

void AnalyticsKit::Awake() {
    ReloadSettings();
    remote.LoadDefaults(DefaultsAsset);
}

bool AnalyticsKit::IsNetworkReachable() const {
    return engine::Application::IsNetworkReachable() && settings.networkReachable;
}

void AnalyticsKit::Answer(std::function<void()> answer, engine::LifeToken owner) {
    auto& dispatcher = KitDispatcher::For(engine());
    if (settings.answerDelaySeconds > 0)
        dispatcher.PostSeconds(settings.answerDelaySeconds, std::move(answer), std::move(owner));
    else
        dispatcher.PostFrames(settings.answerDelayFrames, std::move(answer), std::move(owner));
}

TaskAnswer AnalyticsKit::Refused(TaskOutcome outcome, const char* what) {
    TaskAnswer a;
    if (outcome == TaskOutcome::Cancelled) {
        a.Task = TaskStatus::Canceled;
    } else {
        a.Task = TaskStatus::Faulted;
        a.Error = std::string(what) + " failed (chosen in the kit settings)";
    }
    return a;
}

// App -----------------------------------------------------------------------------------------

void AnalyticsKit::CheckAndFixDependenciesAsync(std::function<void(const DependencyAnswer&)> callback,
                                                engine::LifeToken owner) {
    const DependencyOutcome outcome = settings.dependencyCheck;
    if (outcome == DependencyOutcome::NoAnswer) {
        engine::Log::Info("Analytics kit: the dependency check will not answer");
        return;
    }
    DependencyAnswer answer;
    switch (outcome) {
        case DependencyOutcome::Available: answer.Status = DependencyStatus::Available; break;
        case DependencyOutcome::NotAvailable:
            answer.Status = settings.unavailableStatus == DependencyStatus::Available ? DependencyStatus::UnavailableOther
                                                                                      : settings.unavailableStatus;
            break;
        case DependencyOutcome::Failed:
            answer.Task = TaskStatus::Faulted;
            answer.Error = "dependency check failed (chosen in the kit settings)";
            break;
        case DependencyOutcome::Cancelled: answer.Task = TaskStatus::Canceled; break;
        case DependencyOutcome::NoAnswer: break;
    }
    engine::Ref<AnalyticsKit> self(this);
    Answer([self, answer, callback = std::move(callback)] {
        AnalyticsKit* kit = self.Get();
        if (!kit) return;
        if (answer.Task == TaskStatus::Completed && answer.Status == DependencyStatus::Available)
            kit->dependenciesAvailable = true;
        callback(answer);
    }, std::move(owner));
}

// Analytics -----------------------------------------------------------------------------------

void AnalyticsKit::LogEvent(const std::string& name) { LogEvent(name, {}); }

void AnalyticsKit::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    if (settings.logEventFails) throw KitError("LogEvent refused (logEventFails is set in the kit settings)");
    if (!dependenciesAvailable) throw KitError("LogEvent before the dependency check reported Available");
    if (name.empty()) throw KitError("LogEvent without a name");
    if (!analyticsCollection) {
        ++droppedEvents;
        return;
    }
    events.push_back({name, parameters});
    engine::Json params = engine::Json::object();
    for (const auto& p : parameters) {
        if (p.IsText()) params[p.Name] = p.Text();
        else params[p.Name] = p.Integer();
    }
    const engine::Json line = {{"time", UnixSecondsNow()}, {"name", name}, {"params", std::move(params)}};
    Append(EventsFile(), JsonLine(line), eventsFileWarned);
}

// Crash reports -------------------------------------------------------------------------------

void AnalyticsKit::CrashLog(const std::string& message) {
    if (settings.crashLogFails) throw KitError("CrashLog refused (crashLogFails is set in the kit settings)");
    if (!crashCollection) {
        ++droppedCrashLines;
        return;
    }
    crashLines.push_back(message);
    const engine::Json line = {{"time", UnixSecondsNow()}, {"message", message}};
    Append(CrashLogFile(), JsonLine(line), crashFileWarned);
}

void AnalyticsKit::Append(const std::filesystem::path& file, const std::string& line, bool& warned) {
    AppendLine(file, line, warned);  // kept in memory all the same
}

// Remote configuration ------------------------------------------------------------------------

void AnalyticsKit::FetchRemoteConfigAsync(double maxCacheAgeSeconds, std::function<void(const TaskAnswer&)> callback,
                                          engine::LifeToken owner) {
    const TaskOutcome outcome = settings.fetch;
    if (outcome == TaskOutcome::NoAnswer) {
        engine::Log::Info("Analytics kit: the remote configuration fetch will not answer");
        return;
    }
    const bool online = IsNetworkReachable();
    engine::Ref<AnalyticsKit> self(this);
    Answer([self, outcome, online, maxCacheAgeSeconds, callback = std::move(callback)] {
        AnalyticsKit* kit = self.Get();
        if (!kit) return;
        TaskAnswer answer;
        if (outcome != TaskOutcome::Success) {
            answer = Refused(outcome, "fetch");
        } else if (!online) {
            answer.Task = TaskStatus::Faulted;
            answer.Error = "no network";
        } else if (!kit->remote.Fetch(RemoteConfigFile(), kit->engine().Clock().unscaledTime, maxCacheAgeSeconds,
                                      answer.Error)) {
            answer.Task = TaskStatus::Faulted;
            engine::Log::Warning("Analytics kit: remote configuration fetch failed: " + answer.Error);
        }
        callback(answer);
    }, std::move(owner));
}

void AnalyticsKit::ActivateRemoteConfigAsync(std::function<void(const TaskAnswer&)> callback, engine::LifeToken owner) {
    const TaskOutcome outcome = settings.activate;
    if (outcome == TaskOutcome::NoAnswer) {
        engine::Log::Info("Analytics kit: the remote configuration activation will not answer");
        return;
    }
    engine::Ref<AnalyticsKit> self(this);
    Answer([self, outcome, callback = std::move(callback)] {
        AnalyticsKit* kit = self.Get();
        if (!kit) return;
        TaskAnswer answer;
        if (outcome != TaskOutcome::Success) answer = Refused(outcome, "activation");
        else answer.Changed = kit->remote.Activate();
        callback(answer);
    }, std::move(owner));
}

}  // namespace kits::analytics
