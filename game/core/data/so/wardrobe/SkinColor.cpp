/*
 * Reads one skin tone: the skin's name is required, because the tone is defined by it, unlike the
 * icon.
 */
#include "game/core/data/so/wardrobe/SkinColor.h"

#include "game/core/data/so/AssetFields.h"

namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe {

SkinColor SkinColor::FromJson(const engine::JsonReader& r) {
    SkinColor s;
    s.Color = AssetFields::RequiredText(r, "Color");
    s.Icon = AssetFields::Text(r, "Icon");
    return s;
}

}  // namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe
