#include "game/core/data/serializables/Relationship.h"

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

Relationship Relationship::FromJson(const engine::JsonReader& r) {
    Relationship out;
    out.Id = JsonFields::Text(r, "Id");
    out.Level = JsonFields::Int32(r, "Level", out.Level);
    out.Point = JsonFields::Int32(r, "Point", out.Point);
    return out;
}

}  // namespace Tessarin::Corvantine::Core::Data::Serializables
