/*
 * Converts a place's Id and state number to and from save JSON. ToJson and Write must change
 * together, with the same keys in the same order.
 */
#include "game/core/data/serializables/LocationState.h"

#include "engine/core/JsonWriter.h"
#include "game/core/utilities/JsonFields.h"

namespace Tessarin::Corvantine::Core::Data::Serializables {

using Utilities::JsonFields;

engine::Json LocationState::ToJson() const {
    engine::Json j = engine::Json::object();
    j["Id"] = Id;
    j["State"] = State;
    return j;
}

void LocationState::Write(engine::JsonWriter& w) const {
    w.BeginObject();
    w.Key("Id").Value(Id);
    w.Key("State").Value(State);
    w.EndObject();
}

LocationState LocationState::FromJson(const engine::JsonReader& r) {
    LocationState out;
    out.Id = JsonFields::Text(r, "Id");
    // The number is taken as read, with no range check; the struct's initial value is the
    // fallback.
    out.State = JsonFields::Int32(r, "State", out.State);
    return out;
}

}  // namespace Tessarin::Corvantine::Core::Data::Serializables
