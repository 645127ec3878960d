#pragma once
// An (attribute, amount) pair: every price, reward, requirement and saved stat.
#include "engine/core/Json.h"
#include "game/core/data/GenericAttributeValue.h"

#include <cstdint>

namespace engine {
class JsonWriter;
}

namespace Tessarin::Corvantine::Core::Data {

class AttributeValue : public GenericAttributeValue<int32_t> {
public:
    AttributeValue() = default;
    AttributeValue(Attribute type, int32_t value);
    // A new, independent record; copying from an AttributeEffect keeps Type and Value only.
    AttributeValue(const AttributeValue& other);
    AttributeValue& operator=(const AttributeValue& other) = default;
    virtual ~AttributeValue() = default;

    virtual bool Equals(const AttributeValue& other) const;
    virtual void CopyFrom(const AttributeValue& other);

    // Saved form: {"Type":n,"Value":n}.
    engine::Json ToJson() const;
    // The same text as ToJson().dump(), written straight out.
    void Write(engine::JsonWriter& w) const;
    static AttributeValue FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core::Data
