#pragma once
// A stat bonus: an AttributeValue that applies either flat or as a percentage of the base stat.
#include "game/core/data/AttributeValue.h"
#include "game/core/data/ValueType.h"

namespace Tessarin::Corvantine::Core::Data {

class AttributeEffect : public AttributeValue {
public:
    Data::ValueType ValueType = Data::ValueType::Flat;

    AttributeEffect() = default;
    AttributeEffect(Attribute type, Data::ValueType valueType, int32_t value);
    AttributeEffect(const AttributeEffect& other);
    AttributeEffect& operator=(const AttributeEffect& other) = default;

    // Through an AttributeValue reference these compare and copy Type and Value only.
    using AttributeValue::CopyFrom;
    using AttributeValue::Equals;
    bool Equals(const AttributeEffect& other) const;
    void CopyFrom(const AttributeEffect& other);

    // The adjusted stat after this effect. Percentages are always of the base value, so several
    // of them on one stat add up without compounding. 32-bit sums wrap; nothing clamps.
    int32_t ApplyTo(int32_t adjusted, int32_t baseValue) const;
    // Value percent of base in single precision, rounded to the nearest integer, halves to even.
    static int32_t PercentageOf(int32_t baseValue, int32_t percent);

    // Authored form: {"Type":n,"Value":n,"ValueType":n}.
    engine::Json ToJson() const;
    static AttributeEffect FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core::Data
