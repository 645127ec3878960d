/*
 * Gathers a level's stat lines, themes and sub-levels, each list parsed by its element type's own
 * FromJson; no minimum count is passed for them.
 */
#include "game/core/data/live/LiveLevel.h"

#include "game/core/data/so/AssetFields.h"

namespace Tessarin::Corvantine::Core {

using Data::SO::AssetFields;

LiveLevel LiveLevel::FromJson(const engine::JsonReader& r) {
    LiveLevel l;
    l.Attributes = AssetFields::Records<AttributeInfo>(r, "Attributes");
    l.Tags = AssetFields::Records<TagValue>(r, "Tags");
    l.SubLevels = AssetFields::Records<SubLevelInfo>(r, "SubLevels");
    return l;
}

}  // namespace Tessarin::Corvantine::Core
