/*
 * Reads a theme and its value. The tag's presence is tested explicitly, and unlike in TagsStage a
 * tag of None is accepted.
 */
#include "game/core/data/live/TagValue.h"

#include "game/core/data/so/AssetFields.h"

namespace Tessarin::Corvantine::Core {

using Data::SO::AssetFields;

TagValue TagValue::FromJson(const engine::JsonReader& r) {
    TagValue t;
    if (!AssetFields::Present(r, "Tag")) r.Fail("Tag", "missing");
    t.Tag = AssetFields::Vibe(r, "Tag");
    t.Value = AssetFields::RequiredFloat(r, "Value");
    return t;
}

}  // namespace Tessarin::Corvantine::Core
