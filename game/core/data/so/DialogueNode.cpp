/*
 * Reads one spoken line, with required text, a speaker looked up in ActorNames, and Flip falling
 * back to false.
 */
#include "game/core/data/so/DialogueNode.h"

#include "game/core/data/so/AssetFields.h"

namespace Tessarin::Corvantine::Core::Data::SO {

DialogueNode DialogueNode::FromJson(const engine::JsonReader& r) {
    DialogueNode n;
    n.Text = AssetFields::RequiredText(r, "Text");
    n.Speaker = AssetFields::Enum<Actor>(r, "Speaker", ActorNames);
    n.Flip = AssetFields::Bool(r, "Flip", false);
    return n;
}

}  // namespace Tessarin::Corvantine::Core::Data::SO
