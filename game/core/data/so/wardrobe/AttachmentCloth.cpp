/*
 * Reads the attachment name and slot name of one clothing part; both are required, since the first
 * entry's slot serves as the item's main slot.
 */
#include "game/core/data/so/wardrobe/AttachmentCloth.h"

#include "game/core/data/so/AssetFields.h"

namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe {

AttachmentCloth AttachmentCloth::FromJson(const engine::JsonReader& r) {
    AttachmentCloth a;
    a.Attachment = AssetFields::RequiredText(r, "Attachment");
    a.Slot = AssetFields::RequiredText(r, "Slot");
    return a;
}

}  // namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe
