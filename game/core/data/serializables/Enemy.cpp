/*
 * Converts a rival's record to and from save JSON; both writers emit Id before Beaten so that
 * their text agrees.
 */
#include "game/core/data/serializables/Enemy.h"

#include "engine/core/JsonWriter.h"
#include "game/core/utilities/JsonFields.h"

namespace Tessarin::Corvantine::Core::Data::Serializables {

using Utilities::JsonFields;

engine::Json Enemy::ToJson() const {
    engine::Json j = engine::Json::object();
    j["Id"] = Id;
    j["Beaten"] = Beaten;
    return j;
}

void Enemy::Write(engine::JsonWriter& w) const {
    w.BeginObject();
    w.Key("Id").Value(Id);
    w.Key("Beaten").Value(Beaten);
    w.EndObject();
}

Enemy Enemy::FromJson(const engine::JsonReader& r) {
    Enemy out;
    out.Id = JsonFields::Text(r, "Id");
    // The struct's own default serves as the fallback, so a rival counts as unbeaten unless the
    // save says otherwise.
    out.Beaten = JsonFields::Bool(r, "Beaten", out.Beaten);
    return out;
}

}  // namespace Tessarin::Corvantine::Core::Data::Serializables
