/*
 * Reads the message for one story step: State is looked up in GameStateNames and Message is
 * required text, unlike Icon.
 */
#include "game/core/data/so/NotificationStory.h"

#include "game/core/data/so/AssetFields.h"

namespace Tessarin::Corvantine::Core::Data::SO {

NotificationStory NotificationStory::FromJson(const engine::JsonReader& r) {
    NotificationStory n;
    n.State = AssetFields::Enum<GameState>(r, "State", GameStateNames);
    n.Message = AssetFields::RequiredText(r, "Message");
    n.Icon = AssetFields::Text(r, "Icon");
    return n;
}

}  // namespace Tessarin::Corvantine::Core::Data::SO
