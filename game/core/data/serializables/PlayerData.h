#pragma once
// The whole saved state of one player. Members are saved in declaration order under their names;
// reading is tolerant: a missing member keeps its default, an unknown one is ignored, and a
// member of the wrong type is an AssetError naming the file and the field.
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "game/core/data/AttributeValue.h"
#include "game/core/data/serializables/ActiveTask.h"
#include "game/core/data/serializables/ClaimedRewardStage.h"
#include "game/core/data/serializables/DialogNPCState.h"
#include "game/core/data/serializables/Enemy.h"
#include "game/core/data/serializables/LocationState.h"
#include "game/core/data/serializables/OwnedItem.h"
#include "game/core/data/serializables/Relationship.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tessarin::Corvantine::Core::Data::Serializables {

struct PlayerData {
    // Player Data
    std::string DisplayName;
    std::vector<AttributeValue> Stats;  // base value per Attribute; of two entries of one type the later counts
    std::vector<OwnedItem> OwnedItems;
    std::vector<std::string> Outfit;  // Ids of the worn wardrobe items
    engine::Color HairColor{0, 0, 0, 0};
    std::string Skin;
    // City & Places
    int32_t CurrentCityIndex = 0;
    int32_t CurrentCitySubIndex = 0;
    // Tasks & Missions
    ActiveTask CurrentTask;  // empty texts when no task runs
    std::vector<ActiveTask> ShortTasks;
    std::vector<ActiveTask> CompletedShortTasks;
    std::vector<Relationship> Friends;
    std::vector<Enemy> Rivals;
    int32_t GameState = 0;  // the story step, only ever raised
    std::vector<LocationState> LocationStates;
    std::string LastScene;
    std::vector<DialogNPCState> DailyChatStates;
    std::vector<std::string> PendingRewards;
    std::vector<std::string> PendingShortRewards;
    std::vector<ClaimedRewardStage> ClaimedLiveRewards;  // by the stage's position
    int32_t LastIndexStage = 0;
    float BgmVolume = 1.0f;
    float SfxVolume = 1.0f;
    bool Vibrate = true;
    // Store transactions whose currency this record holds: a purchase the store delivers again
    // (it never heard it was finished) is recognised here and not paid twice.
    std::vector<std::string> GrantedPurchases;

    bool HasActiveTask() const { return !CurrentTask.Id.empty(); }
    bool HasGrantedPurchase(std::string_view transactionID) const;

    // The saved form: compact JSON text without whitespace.
    std::string ToJson() const;
    engine::Json ToJsonValue() const;
    static PlayerData FromJson(const engine::JsonReader& r);
    // Parses saved text; a syntax error or a bad member is an AssetError naming `file`.
    static PlayerData FromJsonText(std::string_view text, const std::string& file);
};

}  // namespace Tessarin::Corvantine::Core::Data::Serializables
