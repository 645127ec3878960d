#pragma once
// One live-stream stage.
#include "engine/core/Json.h"
#include "game/core/data/live/AttributeStat.h"
#include "game/core/data/live/ContentDataLive.h"
#include "game/core/data/live/TagsStage.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Tessarin::Corvantine::Core {

class StatStage {
public:
    std::string NameStage;
    // The show reads the first three by position as the weights of Charm, Beauty and Talent.
    std::vector<AttributeStat> AttributeStats;
    std::vector<TagsStage> TagsStages;
    int32_t MaxStat = 0;       // cap on each skill stat in the like target
    float BonusApartment = 0;  // percent added to the like bonus
    // Like thresholds in ascending order; the last is the top one.
    std::vector<Core::ContentDataLive> ContentDataLive;
    std::string BackgroundStage;       // picture in the stage list
    std::string BackgroundWorldSpace;  // backdrop while the show runs

    // Rejects a stage the show would misread: fewer than three weights or not in the order
    // Charm, Beauty, Talent; no threshold, or thresholds out of order.
    static StatStage FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core
