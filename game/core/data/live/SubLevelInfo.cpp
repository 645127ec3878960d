/*
 * Reads the like and follower segments as two separate integer lists; neither is compared with the
 * other, so their lengths may differ.
 */
#include "game/core/data/live/SubLevelInfo.h"

#include "game/core/data/so/AssetFields.h"

namespace Tessarin::Corvantine::Core {

using Data::SO::AssetFields;

SubLevelInfo SubLevelInfo::FromJson(const engine::JsonReader& r) {
    SubLevelInfo s;
    s.RewardLikeSegments = AssetFields::Ints(r, "RewardLikeSegments");
    s.RewardFollowerSegments = AssetFields::Ints(r, "RewardFollowerSegments");
    return s;
}

}  // namespace Tessarin::Corvantine::Core
