/*
 * Reads one dialogue choice from JSON: the caption must be present, while the next dialogue is
 * optional and the button type falls back to Pink.
 */
#include "game/core/data/so/StoryBranch.h"

#include "game/core/data/so/AssetFields.h"

namespace Tessarin::Corvantine::Core::Data::SO {

StoryBranch StoryBranch::FromJson(const engine::JsonReader& r) {
    StoryBranch b;
    b.NextSequence = AssetFields::Ref<Dialogue>(r, "NextSequence", false);
    b.Text = AssetFields::RequiredText(r, "Text");
    b.Type = AssetFields::Enum(r, "Type", ButtonTypeNames, ButtonType::Pink);
    return b;
}

}  // namespace Tessarin::Corvantine::Core::Data::SO
