/*
 * Reads a like threshold and its follower reward, both required, and refuses negatives.
 */
#include "game/core/data/live/ContentDataLive.h"

#include "game/core/data/so/AssetFields.h"

namespace Tessarin::Corvantine::Core {

using Data::SO::AssetFields;

ContentDataLive ContentDataLive::FromJson(const engine::JsonReader& r) {
    ContentDataLive c;
    c.TargetLike = AssetFields::RequiredInt(r, "TargetLike");
    c.RewardFollowers = AssetFields::RequiredInt(r, "RewardFollowers");
    // Zero passes, so a stage's first threshold may be met with no likes; ascending order is
    // checked by StatStage, which sees the whole list.
    if (c.TargetLike < 0) r.Fail("TargetLike", "expected 0 or more likes");
    if (c.RewardFollowers < 0) r.Fail("RewardFollowers", "expected 0 or more followers");
    return c;
}

}  // namespace Tessarin::Corvantine::Core
