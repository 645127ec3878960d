#pragma once
// The best result at one live stage (kept by the stage's position).
#include "engine/core/Json.h"

#include <cstdint>
#include <string>
#include <vector>

namespace engine {
class JsonWriter;
}

namespace Tessarin::Corvantine::Core::Data::Serializables {

struct ClaimedRewardStage {
    int32_t RankStages = 0;              // best rank reached, 0 for none
    int32_t LastLike = 0;                // best like count
    std::vector<std::string> NPCUsedID;  // Ids of the characters invited

    engine::Json ToJson() const;
    // The same text as ToJson().dump(), written straight out.
    void Write(engine::JsonWriter& w) const;
    static ClaimedRewardStage FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core::Data::Serializables
