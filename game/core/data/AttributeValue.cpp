/*
 * Copies, compares and serialises an attribute together with its amount. ToJson builds a document
 * while Write streams the same two members, so a change to the keys has to be made in both and in
 * FromJson, which reads them back.
 */
#include "game/core/data/AttributeValue.h"

#include "engine/core/JsonWriter.h"
#include "game/core/utilities/JsonFields.h"

namespace Tessarin::Corvantine::Core::Data {

using Utilities::JsonFields;

AttributeValue::AttributeValue(Attribute type, int32_t value) : GenericAttributeValue(type, value) {}

// While the object is being constructed, the virtual CopyFrom resolves to this class's own
// version, so exactly Type and Value are copied.
AttributeValue::AttributeValue(const AttributeValue& other) : GenericAttributeValue() { CopyFrom(other); }

bool AttributeValue::Equals(const AttributeValue& other) const { return Type == other.Type && Value == other.Value; }

void AttributeValue::CopyFrom(const AttributeValue& other) {
    Type = other.Type;
    Value = other.Value;
}

engine::Json AttributeValue::ToJson() const {
    engine::Json j = engine::Json::object();
    j["Type"] = static_cast<int32_t>(Type);
    j["Value"] = Value;
    return j;
}

void AttributeValue::Write(engine::JsonWriter& w) const {
    w.BeginObject();
    w.Key("Type").Value(static_cast<int32_t>(Type));
    w.Key("Value").Value(Value);
    w.EndObject();
}

AttributeValue AttributeValue::FromJson(const engine::JsonReader& r) {
    return AttributeValue(JsonFields::Enum(r, "Type", Attribute::Charm, &ParseAttribute),
                          JsonFields::Int32(r, "Value"));
}

}  // namespace Tessarin::Corvantine::Core::Data
