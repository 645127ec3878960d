/*
 * Turns the settings file into an AnalyticsSettings, all or nothing. Load hands the parsed
 * document to Read, which checks members one by one, and a failure in any of them is caught in
 * Load, which logs it and returns plain defaults. A single bad member therefore also discards the
 * good ones read before it.
 */
#include "kits/analytics/AnalyticsSettings.h"

#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "kits/KitFiles.h"

namespace kits::analytics {

// Matching is exact, including case: "failed" is known, "Failed" is not. An unknown word gives
// nullopt, so the caller can report it with its key.
std::optional<DependencyOutcome> ParseDependencyOutcome(std::string_view text) {
    if (text == "available") return DependencyOutcome::Available;
    if (text == "not_available") return DependencyOutcome::NotAvailable;
    if (text == "failed") return DependencyOutcome::Failed;
    if (text == "cancelled") return DependencyOutcome::Cancelled;
    if (text == "no_answer") return DependencyOutcome::NoAnswer;
    return std::nullopt;
}

std::optional<TaskOutcome> ParseTaskOutcome(std::string_view text) {
    if (text == "success") return TaskOutcome::Success;
    if (text == "failed") return TaskOutcome::Failed;
    if (text == "cancelled") return TaskOutcome::Cancelled;
    if (text == "no_answer") return TaskOutcome::NoAnswer;
    return std::nullopt;
}

namespace {

// A missing member and an empty string both give the fallback. Fail has to leave by an exception,
// because no value is returned after it.
template <class E>
E Choice(const engine::JsonReader& r, std::string_view key, E fallback, std::optional<E> (*parse)(std::string_view)) {
    const std::string text = r.Get<std::string>(key, std::string());
    if (text.empty()) return fallback;
    if (auto value = parse(text)) return *value;
    r.Fail(key, "unknown choice '" + text + "'");
}

AnalyticsSettings Read(const engine::JsonReader& r) {
    // Starts from the struct's defaults and passes each member as its own fallback, so the default
    // values are written in one place only.
    AnalyticsSettings s;
    s.dependencyCheck = Choice(r, "dependencyCheck", s.dependencyCheck, &ParseDependencyOutcome);
    s.unavailableStatus = Choice(r, "unavailableStatus", s.unavailableStatus, &ParseDependencyStatus);
    s.fetch = Choice(r, "fetch", s.fetch, &ParseTaskOutcome);
    s.activate = Choice(r, "activate", s.activate, &ParseTaskOutcome);
    s.answerDelayFrames = r.Get<int>("answerDelayFrames", s.answerDelayFrames);
    if (s.answerDelayFrames < 0) r.Fail("answerDelayFrames", "a number of frames, 0 or more");
    s.answerDelaySeconds = r.Get<double>("answerDelaySeconds", s.answerDelaySeconds);
    if (s.answerDelaySeconds < 0) r.Fail("answerDelaySeconds", "a number of seconds, 0 or more");
    s.answerTimeoutSeconds = r.Get<double>("answerTimeoutSeconds", s.answerTimeoutSeconds);
    // Unlike the delays, 0 is refused here. Written as a negation, the test also rejects NaN,
    // which a plain comparison with <= 0 would let through.
    if (!(s.answerTimeoutSeconds > 0)) r.Fail("answerTimeoutSeconds", "a number of seconds above 0");
    s.networkReachable = r.Get<bool>("networkReachable", s.networkReachable);
    s.logEventFails = r.Get<bool>("logEventFails", s.logEventFails);
    s.crashLogFails = r.Get<bool>("crashLogFails", s.crashLogFails);
    return s;
}

}  // namespace

AnalyticsSettings AnalyticsSettings::Load(const std::filesystem::path& file) {
    try {
        const auto doc = ReadSettingsFile(file);
        // No document means plain defaults, with no warning. The file name goes to the reader so
        // that its errors can name the file.
        return doc ? Read(engine::JsonReader(*doc, file.string())) : AnalyticsSettings{};
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Analytics kit: ") + e.what() + "; using the default answers");
        return {};
    }
}

}  // namespace kits::analytics
