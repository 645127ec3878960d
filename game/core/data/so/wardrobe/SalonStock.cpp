/*
 * Loads the salon's hair styles and checks that the free style is among them.
 */
#include "game/core/data/so/wardrobe/SalonStock.h"

#include "game/core/data/so/AssetFields.h"

#include <algorithm>

namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe {

SalonStock SalonStock::FromJson(const engine::JsonReader& r) {
    SalonStock s;
    s.Hairs = AssetFields::Texts(r, "Hairs");
    // Tested before FreeHair, so that an empty list is reported as such and not as an unlisted
    // free style.
    if (s.Hairs.empty()) r.Fail("Hairs", "expected at least one style");
    s.FreeHair = AssetFields::RequiredText(r, "FreeHair");
    if (std::find(s.Hairs.begin(), s.Hairs.end(), s.FreeHair) == s.Hairs.end())
        r.Fail("FreeHair", "'" + s.FreeHair + "' is not one of Hairs");
    return s;
}

}  // namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe
