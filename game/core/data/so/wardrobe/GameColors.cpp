/*
 * Loads the hair colours, skin tones and skeleton name; the 1 passed for both lists is the least
 * number of entries accepted.
 */
#include "game/core/data/so/wardrobe/GameColors.h"

#include "game/core/data/so/AssetFields.h"

namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe {

GameColors GameColors::FromJson(const engine::JsonReader& r) {
    GameColors g;
    g.Hairs = AssetFields::Records<ColorData>(r, "Hairs", 1);
    g.SkinColors = AssetFields::Records<SkinColor>(r, "SkinColors", 1);
    g.dataAsset = AssetFields::Text(r, "dataAsset");
    return g;
}

}  // namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe
