/*
 * Plays the analytics, crash-log and remote configuration services locally, with results chosen by
 * the settings. The three asynchronous calls share one path: each reads its outcome when called,
 * prepares an answer and a time-out, and hands both to AnswerWithin, which posts them on
 * KitDispatcher and lets the first one due win. LogEvent and CrashLog work at once instead,
 * keeping a record in memory before appending a line to a file. LogEvent depends on the
 * asynchronous side: it throws until a dependency check has delivered Available.
 */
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

#include <memory>
#include <utility>

namespace kits::analytics {

namespace {

double UnixSecondsNow() {
    const auto now = engine::WallClock::UtcNow();
    // The subtraction is done in ticks and the difference becomes a double before the division, so
    // fractions survive: one and a half seconds after the epoch gives 1.5, not 1.
    return static_cast<double>(now.UtcTicks() - engine::DateTime::UnixEpochTicks) / engine::DateTime::TicksPerSecond;
}

// Text from the game may hold anything; a line of the log must still be written.
std::string JsonLine(const engine::Json& line) {
    // An indent of -1 keeps the object on one line, and line breaks inside strings are escaped.
    // The replace handler swaps invalid UTF-8 for a replacement character, where the default
    // handler would throw.
    return line.dump(-1, ' ', false, engine::Json::error_handler_t::replace);
}

}  // namespace

AnalyticsKit& AnalyticsKit::For(engine::Engine& eng) {
    // One cache serves the whole process, so a hit counts only if the kit belongs to the engine
    // asked for. When two engines take turns, the cache is refilled by the search below.
    static engine::Ref<AnalyticsKit> cached;
    if (AnalyticsKit* kit = cached.Get(); kit && &kit->engine() == &eng) return *kit;
    // The loop body returns on its first pass; it finds a kit that exists but is not the cached
    // one, so no second kit is made for this engine.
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
    // The settings can cut a working network but cannot supply one the device lacks.
    return engine::Application::IsNetworkReachable() && settings.networkReachable;
}

void AnalyticsKit::Answer(std::function<void()> answer, engine::LifeToken owner) {
    auto& dispatcher = KitDispatcher::For(engine());
    // A delay in seconds takes precedence: with 0.5 seconds and 3 frames set, the answer waits 0.5
    // seconds and the 3 is ignored. With 0 seconds and 1 frame it comes one frame later.
    if (settings.answerDelaySeconds > 0)
        dispatcher.PostSeconds(settings.answerDelaySeconds, std::move(answer), std::move(owner));
    else dispatcher.PostFrames(settings.answerDelayFrames, std::move(answer), std::move(owner));
}

// Posts up to two jobs that share one flag. With a delay of 40 seconds and a time-out of 30, the
// time-out fires at 30 and the answer at 40 finds the flag set and does nothing. `what` is kept as
// a bare pointer until the time-out job runs, so it must point to text that lives that long, such
// as a string literal.
void AnalyticsKit::AnswerWithin(std::function<void()> answer, std::function<void()> timedOut, engine::LifeToken owner,
                                const char* what) {
    // A real service gives up after a while; whichever of the answer and the time-out is due
    // first is delivered, the other dropped.
    auto settled = std::make_shared<bool>(false);
    if (answer)
        Answer(
            [settled, answer = std::move(answer)] {
                // The exchange tests and claims the flag in one step, before the answer runs, so
                // an answer that throws still counts as given.
                if (std::exchange(*settled, true)) return;
                answer();
            },
            owner);
    const double limit = settings.answerTimeoutSeconds;
    // Posted even when an answer is on its way; after a normal answer this job still comes due but
    // returns without a warning. It is the last user of `owner`, which is why only this call moves
    // it.
    KitDispatcher::For(engine()).PostSeconds(
        limit,
        [settled, timedOut = std::move(timedOut), what, limit] {
            if (std::exchange(*settled, true)) return;
            engine::Log::Warning(std::string("Analytics kit: the ") + what + " gave no answer within " +
                                 std::to_string(static_cast<int>(limit)) + " s; it failed");
            timedOut();
        },
        std::move(owner));
}

TaskAnswer AnalyticsKit::TimedOut(const char* what) const {
    TaskAnswer a;
    a.Task = TaskStatus::Faulted;
    a.Error = TimeOutError(what);
    return a;
}

std::string AnalyticsKit::TimeOutError(const char* what) const {
    // The limit is shown in whole seconds with the fraction cut off, so 2.5 reads as "2 s".
    return std::string(what) + ": no answer within " + std::to_string(static_cast<int>(settings.answerTimeoutSeconds)) +
           " s (time-out)";
}

// Anything but Cancelled becomes a fault with a text. Callers deal with Success and NoAnswer
// themselves, so only Failed and Cancelled arrive here.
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
    // Read now, not at delivery, so changing the settings while an answer is pending does not
    // alter it.
    const DependencyOutcome outcome = settings.dependencyCheck;
    // Both the answer and the time-out need the callback, so they share one copy of it and its
    // state. It must not be empty, since calling an empty std::function throws.
    auto shared = std::make_shared<std::function<void(const DependencyAnswer&)>>(std::move(callback));
    DependencyAnswer late;
    late.Task = TaskStatus::Faulted;
    late.Error = TimeOutError("dependency check");
    auto timedOut = [shared, late] { (*shared)(late); };
    if (outcome == DependencyOutcome::NoAnswer) {
        engine::Log::Info("Analytics kit: the dependency check will not answer");
        // Without an answer only the time-out is posted, so the caller still hears back, with a
        // fault.
        AnswerWithin(nullptr, std::move(timedOut), std::move(owner), "dependency check");
        return;
    }
    DependencyAnswer answer;
    switch (outcome) {
        case DependencyOutcome::Available: answer.Status = DependencyStatus::Available; break;
        case DependencyOutcome::NotAvailable:
            // This outcome must not report Available, so that status is turned into
            // UnavailableOther; a setting such as UnavailableMissing passes through unchanged.
            answer.Status = settings.unavailableStatus == DependencyStatus::Available
                                ? DependencyStatus::UnavailableOther
                                : settings.unavailableStatus;
            break;
        case DependencyOutcome::Failed:
            answer.Task = TaskStatus::Faulted;
            answer.Error = "dependency check failed (chosen in the kit settings)";
            break;
        case DependencyOutcome::Cancelled: answer.Task = TaskStatus::Canceled; break;
        // Already handled by the early return; listed so the switch names every outcome.
        case DependencyOutcome::NoAnswer: break;
    }
    engine::Ref<AnalyticsKit> self(this);
    AnswerWithin(
        [self, answer, shared] {
            AnalyticsKit* kit = self.Get();
            if (!kit) return;
            // Set at delivery and before the callback, so the callback may call LogEvent straight
            // away. Nothing sets it back: a later check that fails leaves events allowed.
            if (answer.Task == TaskStatus::Completed && answer.Status == DependencyStatus::Available)
                kit->dependenciesAvailable = true;
            (*shared)(answer);
        },
        std::move(timedOut), std::move(owner), "dependency check");
}

// Analytics -----------------------------------------------------------------------------------

void AnalyticsKit::LogEvent(const std::string& name) { LogEvent(name, {}); }

void AnalyticsKit::LogEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    // These checks come before the collection switch, so a wrong call throws even while collection
    // is off and is not counted as dropped.
    if (settings.logEventFails) throw KitError("LogEvent refused (logEventFails is set in the kit settings)");
    if (!dependenciesAvailable) throw KitError("LogEvent before the dependency check reported Available");
    if (name.empty()) throw KitError("LogEvent without a name");
    if (!analyticsCollection) {
        ++droppedEvents;
        return;
    }
    events.push_back({name, parameters});
    // Starting from an object makes an event without parameters write {} instead of null. If a
    // name occurs twice the last value wins in the file, while Events() keeps both.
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
    // Unlike LogEvent, this does not wait for the dependency check, so lines can be recorded
    // before it has answered.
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
    auto shared = std::make_shared<std::function<void(const TaskAnswer&)>>(std::move(callback));
    // The late answer is built now, from the same settings AnswerWithin reads during this call, so
    // its text names the limit that applies.
    auto timedOut = [shared, late = TimedOut("remote configuration fetch")] { (*shared)(late); };
    if (outcome == TaskOutcome::NoAnswer) {
        engine::Log::Info("Analytics kit: the remote configuration fetch will not answer");
        AnswerWithin(nullptr, std::move(timedOut), std::move(owner), "remote configuration fetch");
        return;
    }
    // The network is sampled at the call, while the configuration file is read only at delivery.
    // Losing the network in between does not fail the fetch.
    const bool online = IsNetworkReachable();
    engine::Ref<AnalyticsKit> self(this);
    AnswerWithin(
        [self, outcome, online, maxCacheAgeSeconds, callback = shared] {
            AnalyticsKit* kit = self.Get();
            if (!kit) return;
            TaskAnswer answer;
            // A refusal chosen in the settings wins over a missing network, and either one leaves
            // the remote store untouched.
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
            (*callback)(answer);
        },
        std::move(timedOut), std::move(owner), "remote configuration fetch");
}

void AnalyticsKit::ActivateRemoteConfigAsync(std::function<void(const TaskAnswer&)> callback, engine::LifeToken owner) {
    const TaskOutcome outcome = settings.activate;
    auto shared = std::make_shared<std::function<void(const TaskAnswer&)>>(std::move(callback));
    auto timedOut = [shared, late = TimedOut("remote configuration activation")] { (*shared)(late); };
    if (outcome == TaskOutcome::NoAnswer) {
        engine::Log::Info("Analytics kit: the remote configuration activation will not answer");
        AnswerWithin(nullptr, std::move(timedOut), std::move(owner), "remote configuration activation");
        return;
    }
    engine::Ref<AnalyticsKit> self(this);
    AnswerWithin(
        [self, outcome, callback = shared] {
            AnalyticsKit* kit = self.Get();
            if (!kit) return;
            TaskAnswer answer;
            // Activation checks no network, so it also works offline. Changed carries the store's
            // result, and false there is not a failure.
            if (outcome != TaskOutcome::Success) answer = Refused(outcome, "activation");
            else answer.Changed = kit->remote.Activate();
            (*callback)(answer);
        },
        std::move(timedOut), std::move(owner), "remote configuration activation");
}

}  // namespace kits::analytics
