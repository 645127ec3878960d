#pragma once
// How the analytics stand-in answers, so every path of its callers can be seen: read from
// <data>/kits/analytics.json when it exists, and changeable from code (tests).
//   {
//     "dependencyCheck": "available" | "not_available" | "failed" | "cancelled" | "no_answer",
//     "unavailableStatus": "UnavailableMissing",        // the status of "not_available"
//     "fetch": "success" | "failed" | "cancelled" | "no_answer",
//     "activate": "success" | "failed" | "cancelled" | "no_answer",
//     "answerDelayFrames": 1,                           // answers come this many frames later
//     "answerDelaySeconds": 0,                          // > 0: after this much time instead
//     "answerTimeoutSeconds": 30,                       // no answer by then: a failed one
//     "networkReachable": true,
//     "logEventFails": false,                           // LogEvent raises a KitError
//     "crashLogFails": false                            // CrashLog raises a KitError
//   }
// Missing members keep their defaults; a bad file or member is logged with the file's name and
// the defaults stay.
#include "kits/analytics/AnalyticsTypes.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace kits::analytics {

enum class DependencyOutcome { Available, NotAvailable, Failed, Cancelled, NoAnswer };
enum class TaskOutcome { Success, Failed, Cancelled, NoAnswer };

struct AnalyticsSettings {
    DependencyOutcome dependencyCheck = DependencyOutcome::Available;
    DependencyStatus unavailableStatus = DependencyStatus::UnavailableMissing;
    TaskOutcome fetch = TaskOutcome::Success;
    TaskOutcome activate = TaskOutcome::Success;
    int answerDelayFrames = 1;
    double answerDelaySeconds = 0;
    double answerTimeoutSeconds = 30;
    bool networkReachable = true;
    bool logEventFails = false;
    bool crashLogFails = false;

    // The settings in `file`; defaults when it does not exist or cannot be read (logged).
    static AnalyticsSettings Load(const std::filesystem::path& file);
};

std::optional<DependencyOutcome> ParseDependencyOutcome(std::string_view text);
std::optional<TaskOutcome> ParseTaskOutcome(std::string_view text);

}  // namespace kits::analytics
