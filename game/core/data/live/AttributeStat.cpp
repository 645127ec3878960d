/*
 * Builds one stat weight from JSON; the multiplier is kept as the float that was read, since
 * truncation happens where it is used.
 */
#include "game/core/data/live/AttributeStat.h"

#include "game/core/data/so/AssetFields.h"

namespace Tessarin::Corvantine::Core {

using Data::SO::AssetFields;

AttributeStat AttributeStat::FromJson(const engine::JsonReader& r) {
    AttributeStat a;
    a.Attribute = AssetFields::AttributeOf(r, "Attribute");
    a.StatMultiplier = AssetFields::RequiredFloat(r, "StatMultiplier");
    return a;
}

}  // namespace Tessarin::Corvantine::Core
