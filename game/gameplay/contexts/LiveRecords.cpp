/*
 * Repairs loaded player data in place and makes room for new stage records. Check handles the
 * saved stage first and then each record, with one warning and one count per change. EnsureRecords
 * only appends, so records keep their index, but references taken before it may dangle.
 */
#include "game/gameplay/contexts/LiveRecords.h"

#include "game/core/services/DBG.h"
#include "game/gameplay/contexts/LiveRules.h"

#include <algorithm>

namespace Tessarin::Scripts::Runtime::Gameplay::Contexts {

using Tessarin::Corvantine::Core::Data::Serializables::ClaimedRewardStage;
using Tessarin::Corvantine::Core::Data::Serializables::PlayerData;
using Tessarin::Corvantine::Core::Services::DBG;

int LiveRecords::Check(PlayerData& data, size_t stageCount, const KnownCharacter& known) {
    int dropped = 0;
    if (data.LastIndexStage < 0 || static_cast<size_t>(data.LastIndexStage) >= stageCount) {
        DBG::Warning("Live: saved stage " + std::to_string(data.LastIndexStage) + " is not one of the " +
                     std::to_string(stageCount) + " stages; the first stage is taken");
        // Also taken when there are no stages at all, so 0 is not proof that a stage exists.
        data.LastIndexStage = 0;
        ++dropped;
    }
    for (size_t i = 0; i < data.ClaimedLiveRewards.size(); ++i) {
        ClaimedRewardStage& record = data.ClaimedLiveRewards[i];
        const std::string where = "Live: stage record " + std::to_string(i);
        if (record.RankStages < 0 || record.RankStages > LiveRules::TopRank) {
            DBG::Warning(where + " has rank " + std::to_string(record.RankStages) + ", not 0 to 5; reset to 0");
            record.RankStages = 0;
            ++dropped;
        }
        if (record.LastLike < 0) {
            DBG::Warning(where + " has " + std::to_string(record.LastLike) + " likes; reset to 0");
            record.LastLike = 0;
            ++dropped;
        }
        const auto before = record.NPCUsedID.size();
        // Without a lookup function no id can be confirmed, so all of them are dropped.
        std::erase_if(record.NPCUsedID, [&](const std::string& id) {
            if (known && known(id)) return false;
            DBG::Warning(where + " names an unknown character \"" + id + "\"; dropped");
            return true;
        });
        dropped += static_cast<int>(before - record.NPCUsedID.size());
    }
    return dropped;
}

void LiveRecords::EnsureRecords(PlayerData& data, int index) {
    // Index 2 grows the list to four records, 0 to 3; a negative index counts as 0. A longer list
    // is left as it is.
    while (data.ClaimedLiveRewards.size() <= static_cast<size_t>(std::max(index, 0)) + 1)
        data.ClaimedLiveRewards.push_back(ClaimedRewardStage{});
}

}  // namespace Tessarin::Scripts::Runtime::Gameplay::Contexts
