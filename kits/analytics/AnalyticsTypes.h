#pragma once
// Values that travel between the game and the analytics stand-in.
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace kits::analytics {

// The answer of the dependency check when it completed.
enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdateRequired,
    UnavailableUpdating,
    UnavailableOther,
};
const char* DependencyStatusName(DependencyStatus status);
std::optional<DependencyStatus> ParseDependencyStatus(std::string_view name);

// How an asynchronous operation ended.
enum class TaskStatus { Completed, Faulted, Canceled };
const char* TaskStatusName(TaskStatus status);

struct DependencyAnswer {
    TaskStatus Task = TaskStatus::Completed;
    DependencyStatus Status = DependencyStatus::Available;  // meaningful when Completed
    std::string Error;                                      // when Faulted
};

struct TaskAnswer {
    TaskStatus Task = TaskStatus::Completed;
    std::string Error;     // when Faulted
    bool Changed = false;  // activation: the active values changed
};

// One named event parameter with a text or an integer value.
struct Parameter {
    Parameter(std::string name, std::string value) : Name(std::move(name)), Value(std::move(value)) {}
    Parameter(std::string name, const char* value) : Name(std::move(name)), Value(std::string(value ? value : "")) {}
    Parameter(std::string name, int64_t value) : Name(std::move(name)), Value(value) {}
    Parameter(std::string name, int32_t value) : Name(std::move(name)), Value(static_cast<int64_t>(value)) {}

    bool IsText() const { return std::holds_alternative<std::string>(Value); }
    const std::string& Text() const { return std::get<std::string>(Value); }
    int64_t Integer() const { return std::get<int64_t>(Value); }
    bool operator==(const Parameter&) const = default;

    std::string Name;
    std::variant<std::string, int64_t> Value;
};

// What the kit raises from a synchronous call it refuses.
class KitError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace kits::analytics
