#include "game/core/data/live/TagsStage.h"

#include "game/core/data/so/AssetFields.h"

namespace Tessarin::Corvantine::Core {

using Data::SO::AssetFields;

TagsStage TagsStage::FromJson(const engine::JsonReader& r) {
    TagsStage t;
    if (!AssetFields::Present(r, "Tag")) r.Fail("Tag", "missing");
    t.Tag = AssetFields::Vibe(r, "Tag");
    // Every item carries None, so a None bonus would apply to the whole outfit.
    if (t.Tag == Data::VibeTags::None) r.Fail("Tag", "expected a theme, not None");
    t.PersentagesBonus = AssetFields::RequiredFloat(r, "PersentagesBonus");
    return t;
}

}  // namespace Tessarin::Corvantine::Core
