#pragma once
// An attribute with a value of some type; the game only uses it over 32-bit integers.
#include "game/core/data/Attribute.h"

namespace Tessarin::Corvantine::Core::Data {

template <class T>
class GenericAttributeValue {
public:
    Attribute Type = Attribute::Charm;
    T Value{};

    GenericAttributeValue() = default;
    GenericAttributeValue(Attribute type, T value) : Type(type), Value(value) {}
};

}  // namespace Tessarin::Corvantine::Core::Data
