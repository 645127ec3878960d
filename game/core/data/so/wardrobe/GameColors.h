#pragma once
// The hair colours and skin tones offered at character creation and in the salon.
#include "engine/core/Json.h"
#include "game/core/data/so/wardrobe/ColorData.h"
#include "game/core/data/so/wardrobe/SkinColor.h"

#include <string>
#include <vector>

namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe {

class GameColors {
public:
    std::vector<ColorData> Hairs;
    std::vector<SkinColor> SkinColors;

    const std::string& SkeletonDataAsset() const { return dataAsset; }

    // Character creation needs at least one of each.
    static GameColors FromJson(const engine::JsonReader& r);

private:
    std::string dataAsset;
};

}  // namespace Tessarin::Corvantine::Core::Data::SO::Wardrobe
