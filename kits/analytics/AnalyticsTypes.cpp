/*
 * Converts status values to text and back. Both directions for DependencyStatus search one table,
 * so a name that was written out parses back to the same value.
 */
#include "kits/analytics/AnalyticsTypes.h"

#include <array>
#include <utility>

namespace kits::analytics {

namespace {
// Raise the size together with the entries: a ninth entry alone does not compile, and a larger
// size alone leaves a null name that ParseDependencyStatus would compare.
constexpr std::array<std::pair<DependencyStatus, const char*>, 8> StatusNames{{
    {DependencyStatus::Available, "Available"},
    {DependencyStatus::UnavailableDisabled, "UnavailableDisabled"},
    {DependencyStatus::UnavailableInvalid, "UnavailableInvalid"},
    {DependencyStatus::UnavailableMissing, "UnavailableMissing"},
    {DependencyStatus::UnavailablePermission, "UnavailablePermission"},
    {DependencyStatus::UnavailableUpdateRequired, "UnavailableUpdateRequired"},
    {DependencyStatus::UnavailableUpdating, "UnavailableUpdating"},
    {DependencyStatus::UnavailableOther, "UnavailableOther"},
}};
}  // namespace

const char* DependencyStatusName(DependencyStatus status) {
    for (const auto& [value, name] : StatusNames)
        if (value == status) return name;
    return "UnavailableOther";
}

std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name) {
    for (const auto& [value, text] : StatusNames)
        if (name == text) return value;
    return std::nullopt;
}

const char* TaskStatusName(TaskStatus status) {
    switch (status) {
        case TaskStatus::Completed: return "Completed";
        case TaskStatus::Faulted: return "Faulted";
        case TaskStatus::Canceled: return "Canceled";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "Faulted";
}

}  // namespace kits::analytics
