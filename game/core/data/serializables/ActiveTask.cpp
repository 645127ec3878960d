/*
 * Converts a task and its time to and from JSON. The time stays plain text in both directions and
 * is not parsed here.
 */
#include "game/core/data/serializables/ActiveTask.h"

#include "engine/core/JsonWriter.h"
#include "game/core/utilities/JsonFields.h"

namespace Tessarin::Corvantine::Core::Data::Serializables {

using Utilities::JsonFields;

engine::Json ActiveTask::ToJson() const {
    engine::Json j = engine::Json::object();
    j["Id"] = Id;
    j["StartingTime"] = StartingTime;
    return j;
}

// Keys must come in the same order as in ToJson, or the two outputs would differ.
void ActiveTask::Write(engine::JsonWriter& w) const {
    w.BeginObject();
    w.Key("Id").Value(Id);
    w.Key("StartingTime").Value(StartingTime);
    w.EndObject();
}

ActiveTask ActiveTask::FromJson(const engine::JsonReader& r) {
    return ActiveTask(JsonFields::Text(r, "Id"), JsonFields::Text(r, "StartingTime"));
}

}  // namespace Tessarin::Corvantine::Core::Data::Serializables
