#pragma once
// A task with its time: the start of a running task, or the completion of a finished short task.
#include "engine/core/Json.h"

#include <string>
#include <utility>

namespace engine {
class JsonWriter;
}

namespace Tessarin::Corvantine::Core::Data::Serializables {

struct ActiveTask {
    std::string Id;            // a task's Id
    std::string StartingTime;  // round-trip date text

    ActiveTask() = default;
    ActiveTask(std::string id, std::string time) : Id(std::move(id)), StartingTime(std::move(time)) {}
    ActiveTask(const ActiveTask&) = default;
    ActiveTask& operator=(const ActiveTask&) = default;

    engine::Json ToJson() const;
    // The same text as ToJson().dump(), written straight out.
    void Write(engine::JsonWriter& w) const;
    static ActiveTask FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core::Data::Serializables
