#include "game/core/data/serializables/Enemy.h"

#include "game/core/utilities/JsonFields.h"

namespace Tessarin::Corvantine::Core::Data::Serializables {

using Utilities::JsonFields;

engine::Json Enemy::ToJson() const {
    engine::Json j = engine::Json::object();
    j["Id"] = Id;
    j["Beaten"] = Beaten;
    return j;
}

Enemy Enemy::FromJson(const engine::JsonReader& r) {
    Enemy out;
    out.Id = JsonFields::Text(r, "Id");
    out.Beaten = JsonFields::Bool(r, "Beaten", out.Beaten);
    return out;
}

}  // namespace Tessarin::Corvantine::Core::Data::Serializables
