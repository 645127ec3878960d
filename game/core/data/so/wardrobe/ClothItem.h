#pragma once
// Something the character can wear: clothes, accessories, hair styles and face shapes.
#include "engine/core/Json.h"
#include "game/core/data/AttributeEffect.h"
#include "game/core/data/AttributeValue.h"
#include "game/core/data/InventoryType.h"
#include "game/core/data/VibeTags.h"
#include "game/core/data/so/BaseResource.h"
#include "game/core/data/so/wardrobe/AttachmentCloth.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe {

class ClothItem : public BaseResource {
public:
    static constexpr std::string_view Kind = "clothing item";

    std::vector<std::string> AffectedSlots;  // further slots that wearing the item clears or overrides
    InventoryType Type = InventoryType::Dress;
    std::vector<AttachmentCloth> Attachments;  // entry 0 names the main slot
    std::string Icon;
    std::vector<AttributeEffect> Stats;  // bonuses while worn
    AttributeValue Price;
    int32_t UnlockLevel = 0;  // offered in the shops from this player level
    VibeTags Tags = VibeTags::None;
    bool Unequippable = false;  // the avatar may take it off again by selecting it

    // The character skeleton the item is made for.
    const std::string& SkeletonDataAsset() const { return dataAsset; }
    // Slot of the first attachment; empty for an item without attachments.
    std::string_view MainSlot() const { return Attachments.empty() ? std::string_view{} : Attachments[0].Slot; }

    // The icon drawn in a skin's tones, for the items a skin colours (face shapes).
    std::string IconInSkin(std::string_view skin) const { return Icon + "@" + std::string(skin); }

    // Needs at least the main attachment and a price.
    static ClothItem FromJson(const engine::JsonReader& r);

private:
    std::string dataAsset;
};

}  // namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe
