/*
 * Reads one wearable item from JSON, on top of the fields that BaseResource reads, and refuses an
 * item without an attachment or with a missing or negative price.
 */
#include "game/core/data/so/wardrobe/ClothItem.h"

#include "game/core/data/so/AssetFields.h"

namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe {

ClothItem ClothItem::FromJson(const engine::JsonReader& r) {
    ClothItem c;
    c.ReadBase(r);
    c.dataAsset = AssetFields::Text(r, "dataAsset");
    c.AffectedSlots = AssetFields::Texts(r, "AffectedSlots");
    c.Type = AssetFields::Enum<InventoryType>(r, "Type", InventoryTypeNames);
    c.Attachments = AssetFields::Records<AttachmentCloth>(r, "Attachments", 1);
    c.Icon = AssetFields::Text(r, "Icon");
    c.Stats = AssetFields::Effects(r, "Stats");
    // Tested before r.Child so that an absent price is reported under its own name.
    if (!AssetFields::Present(r, "Price")) r.Fail("Price", "missing");
    c.Price = AssetFields::Value(r.Child("Price"));
    // Zero is a valid price; a negative one would turn a purchase into a gain.
    if (c.Price.Value < 0) r.Fail("Price.Value", "expected a price of 0 or more");
    c.UnlockLevel = AssetFields::Int(r, "UnlockLevel", 0);
    c.Tags = AssetFields::Vibe(r, "Tags");
    c.Unequippable = AssetFields::Bool(r, "Unequippable", false);
    return c;
}

}  // namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe
