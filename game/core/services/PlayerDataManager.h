#pragma once
// Read first: the owner of the player record for the whole run.
//  - At start it waits for the SaveLoadSystem, loads "player" (or its backup, moving unreadable
//    files aside) or makes a new record from the defaults, and only then reports ready. It always
//    reports ready: a record it cannot read becomes a new game, and the reason is logged.
//  - Stats, friends, rivals, places, daily chats, owned items, pending rewards and the story step
//    change only through these operations; none of them saves. Callers ask for SaveData.
//  - AddStat announces StatChanged on the application bus before it returns.
//  - References returned by the GetOrCreate operations stay valid until the next entry of the
//    same list is added.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/data/Attribute.h"
#include "game/core/data/AttributeValue.h"
#include "game/core/data/GameState.h"
#include "game/core/data/serializables/PlayerData.h"
#include "game/core/data/so/DefaultPlayerData.h"
#include "game/core/data/so/Location.h"
#include "game/core/data/so/Rules.h"
#include "game/core/data/so/Task.h"
#include "game/core/data/so/TutorialStory.h"
#include "game/core/data/so/wardrobe/ClothesDB.h"
#include "game/core/services/DataState.h"
#include "game/core/services/StatChanged.h"
#include "game/core/system/BaseService.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Tessarin::Corvantine::Core::Services {

class FirebaseManagerService;
class SaveLoadSystem;
class SaveNotice;

class PlayerDataManager : public System::BaseService {
public:
    static constexpr const char* DefaultId = "player";  // the record's id in the save store

    // Authored.
    std::shared_ptr<const Data::SO::Wardrobe::ClothesDB> clothesDB;    // stat bonuses of worn items
    std::shared_ptr<const Data::SO::DefaultPlayerData> initialData;    // a new game's record
    std::shared_ptr<const Data::SO::DefaultPlayerData> shortcutDebug;  // read by nothing
    std::shared_ptr<const Data::SO::Rules> rules;                      // the defaults when unset
    std::shared_ptr<const Data::SO::TutorialStory> tutorialStory;      // story rewards
    engine::Ref<SaveNotice> saveNotice;                                // tells the player of failed saves

    void StartService(System::BaseContext& ctx) override;
    void EndService() override {}

    // Record and state ----------------------------------------------------------------------
    Data::Serializables::PlayerData& Data() { return data; }
    const Data::Serializables::PlayerData& Data() const { return data; }
    DataState State() const { return state; }
    Data::GameState GameState() const { return static_cast<Data::GameState>(data.GameState); }
    // Writes the whole record as "player" and says whether it reached the file. It never throws:
    // a failure is logged, State stays as it was, the record in memory is kept (the next save
    // that succeeds writes all of it) and the player is told once on screen (SaveNotice), so
    // every caller goes on with its flow. Refused before loading has ended, so an empty record
    // never replaces a save.
    bool SaveData();
    // Why the last save failed; nothing once a save has succeeded.
    const std::optional<std::string>& SaveProblem() const { return saveProblem; }

    // Stats and currencies ------------------------------------------------------------------
    // Adds to the base stat (negative amounts too; nothing clamps), creating the entry when
    // missing; Exp then runs the level-up rule. Announces StatChanged with the new base value.
    void AddStat(Data::Attribute type, int32_t amount);
    // Experience above the level's requirement becomes levels, one skill point each.
    void CheckExp();
    // The outfit-adjusted value unless `baseStat`; 0 (logged) for a stat the player lacks.
    int32_t GetStat(Data::Attribute type, bool baseStat);
    // The base value, 0 without a log when missing.
    int32_t GetCurrencyAmount(Data::Attribute type) const;
    void SetStatsDirty() { statsDirty = true; }
    // The outfit-adjusted stats, brought up to date; copies, never saved.
    const std::map<Data::Attribute, Data::AttributeValue>& CalculatedPlayerStats();

    // Friends and rivals --------------------------------------------------------------------
    // The character's entry, made with level -1 (not met yet) when there is none.
    Data::Serializables::Relationship& GetOrCreateFriend(std::string_view charId);
    int32_t GetFriendLevel(std::string_view charId);
    void SetFriendLevel(std::string_view charId, int32_t level);
    // Adds the points of a talk, raises the friendship level and returns the points added.
    int32_t AddRelationshipPointConversation(std::string_view charId, bool firstTime);
    void AddRival(std::string_view charId);

    // Places and daily chats ----------------------------------------------------------------
    int32_t GetLocationState(std::string_view locationId);
    void SetLocationState(std::string_view locationId, int32_t newState);
    Data::Serializables::DialogNPCState& GetOrCreateDialogState(std::string_view charId);
    // Today's topic, 0 to 2; the first call on another day (or with a date that does not read)
    // moves it on by one and clears the claimed points.
    int32_t GetDialogState(std::string_view charId);

    // Story, items and rewards --------------------------------------------------------------
    // Raises the story step (never lowers it or enters it twice), with its analytics and rewards.
    void SetGameState(Data::GameState gameState);
    bool HasItem(std::string_view itemId) const;
    // Adds a new, unseen item with its analytics; nothing when it is already owned.
    void AddOwnedItem(std::string_view itemId);
    void AddPendingReward(const Data::SO::Task& task);
    void AddPendingShortReward(const Data::SO::Task& task);
    void ClearPendingRewards() { data.PendingRewards.clear(); }
    // Whether a pending main-task reward belongs to a task of that place.
    bool HasReward(const Data::SO::Location& currentLocation) const;
    // Drops completed short tasks of earlier days and entries without an id or time.
    void CheckDailyCompletedShortTask();

private:
    engine::Routine LoadRoutine();
    void LoadRecord();
    void DropDuplicates();
    Data::Serializables::PlayerData NewRecord() const;
    void FinishLoading();
    void SaveFailed(const std::string& cause, bool refused);
    const Data::SO::Rules& Rules() const;
    // The entry of the record for that type, or null; mends the index when the list changed.
    Data::AttributeValue* BaseEntry(Data::Attribute type);
    const Data::AttributeValue* BaseEntry(Data::Attribute type) const;
    Data::AttributeValue& BaseEntryOrNew(Data::Attribute type);
    void IndexStats() const;
    void RecalculateStats();
    FirebaseManagerService* Analytics();
    System::BaseContext* Bus() const;

    engine::Ref<SaveLoadSystem> saveLoadSystem;  // the application's, taken by loading
    Data::Serializables::PlayerData data;
    DataState state = DataState::None;
    // Base stats: the position of each type's entry in data.Stats (the later of two wins).
    mutable std::map<Data::Attribute, size_t> playerStats;
    std::map<Data::Attribute, Data::AttributeValue> calculatedPlayerStats;
    engine::Ref<FirebaseManagerService> firebaseManager;
    bool statsDirty = true;
    std::optional<std::string> saveProblem;
};

// The application context's player data service: the one way screens and scenes reach it.
// Null without an application context (a scene started on its own) or before "Main" is built.
PlayerDataManager* ThePlayerDataManager();

}  // namespace Tessarin::Corvantine::Core::Services
