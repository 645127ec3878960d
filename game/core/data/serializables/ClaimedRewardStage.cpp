/*
 * Converts a stage's best result to and from save JSON. A new field has to be added to all three
 * methods, or it is lost on one of the paths.
 */
#include "game/core/data/serializables/ClaimedRewardStage.h"

#include "engine/core/JsonWriter.h"
#include "game/core/utilities/JsonFields.h"

namespace Tessarin::Corvantine::Core::Data::Serializables {

using Utilities::JsonFields;

engine::Json ClaimedRewardStage::ToJson() const {
    engine::Json j = engine::Json::object();
    j["RankStages"] = RankStages;
    j["LastLike"] = LastLike;
    j["NPCUsedID"] = JsonFields::TextListToJson(NPCUsedID);
    return j;
}

void ClaimedRewardStage::Write(engine::JsonWriter& w) const {
    w.BeginObject();
    w.Key("RankStages").Value(RankStages);
    w.Key("LastLike").Value(LastLike);
    w.Key("NPCUsedID").BeginArray();
    // An empty list still writes its brackets, matching ToJson. Rank 3 with 1200 likes and no
    // guests gives {"RankStages":3,"LastLike":1200,"NPCUsedID":[]}.
    for (const auto& text : NPCUsedID) w.Value(text);
    w.EndArray();
    w.EndObject();
}

ClaimedRewardStage ClaimedRewardStage::FromJson(const engine::JsonReader& r) {
    ClaimedRewardStage out;
    out.RankStages = JsonFields::Int32(r, "RankStages", out.RankStages);
    out.LastLike = JsonFields::Int32(r, "LastLike", out.LastLike);
    out.NPCUsedID = JsonFields::TextList(r, "NPCUsedID");
    return out;
}

}  // namespace Tessarin::Corvantine::Core::Data::Serializables
