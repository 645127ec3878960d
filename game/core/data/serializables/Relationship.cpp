/*
 * Turns one record into a JSON tree or streams it as text, and reads it back. ToJson and Write
 * must keep the same keys for their texts to agree.
 */
#include "game/core/data/serializables/Relationship.h"

#include "engine/core/JsonWriter.h"
#include "game/core/utilities/JsonFields.h"

namespace Tessarin::Corvantine::Core::Data::Serializables {

using Utilities::JsonFields;

engine::Json Relationship::ToJson() const {
    engine::Json j = engine::Json::object();
    j["Id"] = Id;
    j["Level"] = Level;
    j["Point"] = Point;
    return j;
}

void Relationship::Write(engine::JsonWriter& w) const {
    w.BeginObject();
    w.Key("Id").Value(Id);
    w.Key("Level").Value(Level);
    w.Key("Point").Value(Point);
    w.EndObject();
}

Relationship Relationship::FromJson(const engine::JsonReader& r) {
    Relationship out;
    out.Id = JsonFields::Text(r, "Id");
    // The fallback is the fresh object's 0, so a record without Level reads as met, not as -1.
    out.Level = JsonFields::Int32(r, "Level", out.Level);
    out.Point = JsonFields::Int32(r, "Point", out.Point);
    return out;
}

}  // namespace Tessarin::Corvantine::Core::Data::Serializables
