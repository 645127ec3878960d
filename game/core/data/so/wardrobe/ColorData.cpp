/*
 * Reads one hair colour and the icon that stands for it in the choice of colours.
 */
#include "game/core/data/so/wardrobe/ColorData.h"

#include "game/core/data/so/AssetFields.h"

namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe {

ColorData ColorData::FromJson(const engine::JsonReader& r) {
    ColorData c;
    c.HairColor = AssetFields::Color(r, "HairColor");
    c.Icon = AssetFields::Text(r, "Icon");
    return c;
}

}  // namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe
