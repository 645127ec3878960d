/*
 * Builds a stat line from a JSON record through the shared asset readers; the numbers are read as
 * required, so no fallback is passed for them.
 */
#include "game/core/data/live/AttributeInfo.h"

#include "game/core/data/so/AssetFields.h"

namespace Tessarin::Corvantine::Core {

using Data::SO::AssetFields;

AttributeInfo AttributeInfo::FromJson(const engine::JsonReader& r) {
    AttributeInfo a;
    a.Attribute = AssetFields::AttributeOf(r, "Attribute");
    a.Value = AssetFields::RequiredInt(r, "Value");
    a.Multiplier = AssetFields::RequiredFloat(r, "Multiplier");
    return a;
}

}  // namespace Tessarin::Corvantine::Core
