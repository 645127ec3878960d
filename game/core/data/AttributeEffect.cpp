/*
 * Adds the flat or percentage choice to an attribute amount, for computing, comparing, copying and
 * JSON. ApplyTo gets its delta from PercentageOf or straight from Value, then adds it to the
 * running total.
 */
#include "game/core/data/AttributeEffect.h"

#include "game/core/utilities/Int32Math.h"
#include "game/core/utilities/JsonFields.h"

namespace Tessarin::Corvantine::Core::Data {

using Utilities::Int32Math;
using Utilities::JsonFields;

AttributeEffect::AttributeEffect(Attribute type, Data::ValueType valueType, int32_t value)
    : AttributeValue(type, value), ValueType(valueType) {}

AttributeEffect::AttributeEffect(const AttributeEffect& other) : AttributeValue() { CopyFrom(other); }

bool AttributeEffect::Equals(const AttributeEffect& other) const {
    return Type == other.Type && ValueType == other.ValueType && Value == other.Value;
}

void AttributeEffect::CopyFrom(const AttributeEffect& other) {
    ValueType = other.ValueType;
    Type = other.Type;
    Value = other.Value;
}

int32_t AttributeEffect::PercentageOf(int32_t baseValue, int32_t percent) {
    // Separate float steps: the product and the quotient are both rounded to single precision.
    const float product = static_cast<float>(baseValue) * static_cast<float>(percent);
    // 50 percent of 5 is 2.5 and gives 2, while 50 percent of 15 is 7.5 and gives 8. Large bases
    // lose digits: 100 percent of 16777217 gives 16777216.
    const float p = product / 100.0f;
    return Int32Math::RoundHalfEven(p);
}

int32_t AttributeEffect::ApplyTo(int32_t adjusted, int32_t baseValue) const {
    // With a base of 50, effects of 10 and 20 percent take the total from 50 to 55 to 65, not 66.
    // A flat effect ignores baseValue.
    const int32_t delta = ValueType == Data::ValueType::Percentage ? PercentageOf(baseValue, Value) : Value;
    return Int32Math::Add(adjusted, delta);
}

engine::Json AttributeEffect::ToJson() const {
    // ToJson is not virtual: called through an AttributeValue reference, it leaves ValueType out.
    engine::Json j = AttributeValue::ToJson();
    j["ValueType"] = static_cast<int32_t>(ValueType);
    return j;
}

AttributeEffect AttributeEffect::FromJson(const engine::JsonReader& r) {
    return AttributeEffect(JsonFields::Enum(r, "Type", Attribute::Charm, &ParseAttribute),
                           JsonFields::Enum(r, "ValueType", Data::ValueType::Flat, &ParseValueType),
                           JsonFields::Int32(r, "Value"));
}

}  // namespace Tessarin::Corvantine::Core::Data
