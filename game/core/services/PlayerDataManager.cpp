/*
 * Owns the player's record while the game runs: loads or creates it, repairs it, changes it
 * through small operations and hands it to the save store. Loading runs as a routine that ends in
 * FinishLoading, which indexes the stats, applies pending level-ups, drops old daily entries and
 * only then marks the service ready. Stats live in a list inside the record; playerStats holds
 * positions in that list, and calculatedPlayerStats holds copies with the outfit's effects,
 * rebuilt when statsDirty is set. Most operations change only the record in memory, and SaveData
 * is what writes it out.
 */
#include "game/core/services/PlayerDataManager.h"

#include "engine/core/WallClock.h"
#include "game/core/services/DBG.h"
#include "game/core/services/FirebaseManagerService.h"
#include "game/core/services/SaveLoadSystem.h"
#include "game/core/services/SaveNotice.h"
#include "game/core/system/GameInstance.h"
#include "game/core/utilities/Int32Math.h"
#include "game/core/utilities/TimeUtils.h"

#include <algorithm>
#include <set>
#include <stdexcept>

namespace Tessarin::Corvantine::Core::Services {

using Data::Attribute;
using Data::AttributeName;
using Data::AttributeValue;
using Data::Serializables::DialogNPCState;
using Data::Serializables::PlayerData;
using Data::Serializables::Relationship;
using Utilities::Int32Math;
using Utilities::TimeUtils;

namespace {
std::string Quote(const std::filesystem::path& p) {
    std::string quoted = "'";  // appended, not added: g++ 12 at -O3 warns falsely on "'" + text
    return quoted.append(p.string()).append("'");
}

// Returns the first entry whose member `key` equals id, or null. The pointer leads into the
// vector, so it must not be kept across an insertion or removal.
template <class T, class Key>
T* FindBy(std::vector<T>& list, Key T::*key, std::string_view id) {
    for (auto& entry : list)
        if (entry.*key == id) return &entry;
    return nullptr;
}
}  // namespace

void PlayerDataManager::StartService(System::BaseContext& ctx) {
    BaseService::StartService(ctx);
    StartRoutine(LoadRoutine());
}

// The application context; the own context when there is no GameInstance (a bare test scene).
System::BaseContext* PlayerDataManager::Bus() const {
    if (System::GameInstance* app = System::GameInstance::Instance()) return app;
    return Context();
}

// Without an authored asset, one default-built set of rules is shared by all calls, so callers
// need no null check.
const Data::SO::Rules& PlayerDataManager::Rules() const {
    static const Data::SO::Rules defaults;
    return rules ? *rules : defaults;
}

// Loading ------------------------------------------------------------------------------------

engine::Routine PlayerDataManager::LoadRoutine() {
    System::BaseContext* app = Bus();
    if (!app || !app->Get<SaveLoadSystem>()) {
        // Waiting would never end; a new game runs instead and SaveData says why it cannot save.
        DBG::Error("PlayerDataManager: the application has no SaveLoadSystem; a new game starts and cannot be saved");
        data = NewRecord();
        state = DataState::New;
        FinishLoading();
        co_return;
    }
    // Suspends until the store is ready, since its load must not be asked for earlier. The branch
    // above has already ruled out a missing store.
    co_await app->WaitForService<SaveLoadSystem>();
    saveLoadSystem = Bus()->Get<SaveLoadSystem>();
    LoadRecord();
    FinishLoading();
}

void PlayerDataManager::LoadRecord() {
    // The load fills a local record, so one that fails halfway leaves nothing of itself in `data`.
    PlayerData fromFile;
    try {
        const SaveFileStore::LoadReport report = saveLoadSystem->LoadWithRecovery(DefaultId, fromFile);
        if (report.Source != SaveFileStore::LoadSource::None) {
            data = std::move(fromFile);
            // Repeats are removed before the state becomes Loaded and before FinishLoading works
            // on the record.
            DropDuplicates();
            state = DataState::Loaded;
            if (report.Source == SaveFileStore::LoadSource::Backup)
                DBG::Warning(
                    "The player record was restored from its backup; the newest save was missing or unreadable");
            return;
        }
        if (report.ReadFailure) {
            DBG::Error("The player record could not be read (" + *report.ReadFailure +
                       "); a new game runs and will not be saved over it");
        } else if (!report.FoundNothing()) {
            std::string kept;
            // Builds a list such as 'a', 'b': the separator is left out before the first name.
            for (const auto& p : report.MovedAside) kept.append(kept.empty() ? "" : ", ").append(Quote(p));
            DBG::Error("No readable player record is left; a new game starts" +
                       (kept.empty() ? std::string() : ". The unreadable files were kept as " + kept));
        }
    } catch (const std::exception& e) {
        // An unusable key or settings asset was logged at the store's start; the files are untouched
        // and every save fails, so this in-memory game never replaces them.
        if (saveLoadSystem->Problem())
            DBG::Error(
                "The player record cannot be loaded until the save settings are fixed; a new game runs "
                "and will not be saved");
        else DBG::Error(std::string("The player record cannot be loaded: ") + e.what() + "; a new game runs");
    }
    // Reached when nothing was loaded, whether no save was found, none could be read or the load
    // threw. The successful path has returned above.
    data = NewRecord();
    state = DataState::New;
}

namespace {
// Keeps the first entry of each key; `Key` reads it from an entry.
template <class T, class Key>
void KeepFirstOfEach(std::vector<T>& list, Key key) {
    // The set holds views of the keys inside `list`, which is why entries are copied into `kept`
    // and not moved: moving a string out would change the text under a view that is still being
    // compared. The list is replaced only after the last lookup.
    std::set<std::string_view> seen;
    std::vector<T> kept;
    kept.reserve(list.size());
    for (auto& entry : list)
        if (seen.insert(key(entry)).second) kept.push_back(entry);
    if (kept.size() != list.size()) list = std::move(kept);
}
}  // namespace

void PlayerDataManager::DropDuplicates() {
    // An edited or damaged save may repeat entries; each repeat would otherwise complete, pay
    // and save on its own. The running entry the timers read is the last one of its task.
    std::reverse(data.ShortTasks.begin(), data.ShortTasks.end());
    // Reversing before and after makes "keep the first" keep the last and leaves the order intact.
    // With a1, b1, a2 the reversed list is a2, b1, a1; a1 is dropped, and reversing again gives
    // b1, a2. The lambda states a reference as its return type because a returned copy would leave
    // the set with a view of a dead string.
    KeepFirstOfEach(data.ShortTasks, [](const auto& e) -> const std::string& { return e.Id; });
    std::reverse(data.ShortTasks.begin(), data.ShortTasks.end());
    KeepFirstOfEach(data.CompletedShortTasks, [](const auto& e) -> const std::string& { return e.Id; });
    KeepFirstOfEach(data.PendingRewards, [](const std::string& id) -> const std::string& { return id; });
    KeepFirstOfEach(data.PendingShortRewards, [](const std::string& id) -> const std::string& { return id; });
}

PlayerData PlayerDataManager::NewRecord() const { return initialData ? initialData->CreatePlayerData() : PlayerData{}; }

// Shared end of every load path. CheckExp runs here because a loaded record may hold enough
// experience for a level. SetReady comes last, so a service waiting for this one sees the record
// after these corrections.
void PlayerDataManager::FinishLoading() {
    IndexStats();
    CheckExp();
    CheckDailyCompletedShortTask();
    statsDirty = true;
    SetReady();
    DBG::Log("Load stats data");
}

bool PlayerDataManager::SaveData() {
    DBG::Log("Save stats data");
    // Before loading ends, `data` is only a default record, and writing it would replace the real
    // save.
    if (state == DataState::None) {
        DBG::Error("The player record is not loaded yet; it is not saved, so the save file is not replaced");
        return false;
    }
    if (!saveLoadSystem) {
        SaveFailed("the game has no save store", false);
        return false;
    }
    try {
        saveLoadSystem->Save(DefaultId, data);
    } catch (const std::exception& e) {
        // A refusal for the run names its own cause; the store's line would only repeat it.
        if (const auto refused = saveLoadSystem->SavingRefused()) SaveFailed(*refused, true);
        else SaveFailed(e.what(), false);
        return false;
    }
    // Reached only when Save did not throw. Clearing saveProblem lets the same cause be logged
    // again if it returns later.
    state = DataState::Saved;
    if (saveProblem) {
        saveProblem.reset();
        DBG::Log("The player record is saved again");
    }
    if (auto* notice = saveNotice.Get()) notice->Cleared();
    return true;
}

void PlayerDataManager::SaveFailed(const std::string& cause, bool refused) {
    // Logged once per cause: a flow that saves every step would fill the log with one line.
    if (saveProblem != cause) DBG::Error("The player record was not saved: " + cause);
    saveProblem = cause;
    // Unlike the log line, the notice is told about every failure, including a repeated cause.
    if (auto* notice = saveNotice.Get()) notice->Report(cause, refused);
}

// Stats ----------------------------------------------------------------------------------------

void PlayerDataManager::IndexStats() const {
    playerStats.clear();
    for (size_t i = 0; i < data.Stats.size(); ++i) playerStats[data.Stats[i].Type] = i;
}

const AttributeValue* PlayerDataManager::BaseEntry(Attribute type) const {
    // A stored position is trusted only if it is still inside the list and the entry there has the
    // wanted type. Otherwise the index is rebuilt once and asked again; null then means that the
    // record has no such stat.
    auto fresh = [&] {
        const auto it = playerStats.find(type);
        return it != playerStats.end() && it->second < data.Stats.size() && data.Stats[it->second].Type == type
                   ? &data.Stats[it->second]
                   : nullptr;
    };
    if (const AttributeValue* hit = fresh()) return hit;
    // The list may have been replaced or edited since it was indexed.
    IndexStats();
    return fresh();
}

AttributeValue* PlayerDataManager::BaseEntry(Attribute type) {
    // as_const selects the const overload; without it this method would call itself forever.
    // Casting const away is allowed because this object is not const here.
    return const_cast<AttributeValue*>(std::as_const(*this).BaseEntry(type));
}

// Adds a missing stat with value 0 and indexes it at once. The returned reference is good only
// until another stat is appended, as the list may move.
AttributeValue& PlayerDataManager::BaseEntryOrNew(Attribute type) {
    if (AttributeValue* entry = BaseEntry(type)) return *entry;
    data.Stats.emplace_back(type, 0);
    playerStats[type] = data.Stats.size() - 1;
    return data.Stats.back();
}

// Adding experience can set off a level-up, which calls this method again for SkillPoint. That
// inner call skips CheckExp, so the nesting ends there. The SkillPoint event goes out before the
// Exp event, and the Exp event carries what is left after the level-ups.
void PlayerDataManager::AddStat(Attribute type, int32_t amount) {
    AttributeValue& entry = BaseEntryOrNew(type);
    entry.Value = Int32Math::Add(entry.Value, amount);
    if (type == Attribute::Exp) CheckExp();
    // Dirty before the event, so a handler that reads adjusted stats sees this change.
    statsDirty = true;
    const int32_t newValue = BaseEntry(type)->Value;  // CheckExp may have moved the list
    if (System::BaseContext* bus = Context()) bus->Trigger(StatChanged(type, newValue));
}

// Turns experience into levels, possibly several at once. If levels 1, 2 and 3 cost 100, 120 and
// 150, level 1 with 250 experience goes 250, 150, 30 and ends at level 3 with 30 left and 2 skill
// points. Exactly 100 would not be enough, since the experience must exceed the cost. A missing
// Level counts as 0.
void PlayerDataManager::CheckExp() {
    const Data::SO::Rules& r = Rules();
    const int32_t level = GetCurrencyAmount(Attribute::Level);
    int32_t exp = GetCurrencyAmount(Attribute::Exp);
    int32_t gained = 0;
    for (;;) {
        const int32_t requirement = r.GetRequirementExp(Int32Math::Add(level, gained));
        // A requirement that is not positive (a wrapped level) could never be used up.
        if (exp <= requirement || requirement <= 0) break;
        exp = Int32Math::Sub(exp, requirement);
        gained = Int32Math::Add(gained, 1);
    }
    if (gained == 0) return;
    DBG::Log("new skill point " + std::to_string(gained));
    // Level and Exp are written before AddStat, so a handler of the SkillPoint event reads the new
    // values of both. Writing them directly also sends no events of their own.
    BaseEntryOrNew(Attribute::Level).Value = Int32Math::Add(level, gained);
    BaseEntryOrNew(Attribute::Exp).Value = exp;
    AddStat(Attribute::SkillPoint, gained);
}

// The adjusted value includes the outfit. A stat missing from the adjusted map falls back to its
// base value, and one missing from the record gives 0 and a log line.
int32_t PlayerDataManager::GetStat(Attribute type, bool baseStat) {
    if (!baseStat) {
        RecalculateStats();
        if (const auto it = calculatedPlayerStats.find(type); it != calculatedPlayerStats.end())
            return it->second.Value;
    }
    if (const AttributeValue* entry = BaseEntry(type)) return entry->Value;
    DBG::Log("Stat " + std::string(AttributeName(type)) + " not found");
    return 0;
}

// Reads the base value without outfit effects. A missing stat gives 0 and is neither logged nor
// added.
int32_t PlayerDataManager::GetCurrencyAmount(Attribute type) const {
    const AttributeValue* entry = BaseEntry(type);
    return entry ? entry->Value : 0;
}

const std::map<Attribute, AttributeValue>& PlayerDataManager::CalculatedPlayerStats() {
    RecalculateStats();
    return calculatedPlayerStats;
}

void PlayerDataManager::RecalculateStats() {
    // Work is done only after statsDirty was set, so code that changes the stats or the outfit
    // directly must set it too, or the old values stay visible.
    if (!statsDirty) return;
    statsDirty = false;
    calculatedPlayerStats.clear();
    IndexStats();
    for (const auto& [type, index] : playerStats)
        calculatedPlayerStats.emplace(type, AttributeValue(data.Stats[index]));
    // Without a clothes database the adjusted stats are plain copies of the base stats.
    if (!clothesDB) return;
    for (const std::string& id : data.Outfit) {
        const auto* item = clothesDB->GetById(id);
        if (!item) continue;
        for (const auto& effect : item->Stats) {
            const auto it = calculatedPlayerStats.find(effect.Type);
            if (it == calculatedPlayerStats.end()) {
                DBG::Log("no stat " + std::string(AttributeName(effect.Type)));
                continue;
            }
            // ApplyTo gets the running value and the untouched base value. Effects thus build on
            // each other in outfit order while the base stays available, and the record itself is
            // not changed. The index lookup cannot miss, because the adjusted map was filled from
            // the same keys.
            it->second.Value = effect.ApplyTo(it->second.Value, data.Stats[playerStats.at(effect.Type)].Value);
        }
    }
}

// Friends and rivals ---------------------------------------------------------------------------

Relationship& PlayerDataManager::GetOrCreateFriend(std::string_view charId) {
    if (Relationship* found = FindBy(data.Friends, &Relationship::Id, charId)) return *found;
    // A new friend starts at level -1 with 0 points. Even GetFriendLevel gets here, so asking
    // about an unknown character adds it to the record.
    data.Friends.push_back(Relationship{std::string(charId), -1, 0});
    return data.Friends.back();
}

int32_t PlayerDataManager::GetFriendLevel(std::string_view charId) { return GetOrCreateFriend(charId).Level; }

void PlayerDataManager::SetFriendLevel(std::string_view charId, int32_t level) {
    GetOrCreateFriend(charId).Level = level;
}

// Adds the points for a talk and returns that amount, not the new total. With 8 points, 5 added
// and a requirement of 10, the level rises by one and 3 points remain; the next pass uses the new
// level's requirement. Reaching the requirement exactly is not enough.
int32_t PlayerDataManager::AddRelationshipPointConversation(std::string_view charId, bool firstTime) {
    const Data::SO::Rules& r = Rules();
    const int32_t added = firstTime ? r.FirstTimeConversation : r.Conversation;
    Relationship& friendship = GetOrCreateFriend(charId);
    int32_t points = Int32Math::Add(friendship.Point, added);
    for (;;) {
        const int32_t requirement = r.GetRequirementFriendPoint(friendship.Level);
        // A requirement of zero or less would never use up the points, so it ends the loop.
        if (points <= requirement || requirement <= 0) break;
        points = Int32Math::Sub(points, requirement);
        friendship.Level = Int32Math::Add(friendship.Level, 1);
    }
    friendship.Point = points;
    return added;
}

void PlayerDataManager::AddRival(std::string_view charId) {
    // A known rival stays as it is, including its flag.
    if (FindBy(data.Rivals, &Data::Serializables::Enemy::Id, charId)) return;
    data.Rivals.push_back({std::string(charId), false});
}

// Places and daily chats -------------------------------------------------------------------------

int32_t PlayerDataManager::GetLocationState(std::string_view locationId) {
    if (auto* found = FindBy(data.LocationStates, &Data::Serializables::LocationState::Id, locationId))
        return found->State;
    // Asking about an unknown place records it with state 0, so a later SetLocationState finds
    // that entry and does not append a second one.
    data.LocationStates.push_back({std::string(locationId), 0});
    return 0;
}

void PlayerDataManager::SetLocationState(std::string_view locationId, int32_t newState) {
    if (auto* found = FindBy(data.LocationStates, &Data::Serializables::LocationState::Id, locationId)) {
        found->State = newState;
        return;
    }
    data.LocationStates.push_back({std::string(locationId), newState});
}

DialogNPCState& PlayerDataManager::GetOrCreateDialogState(std::string_view charId) {
    if (DialogNPCState* found = FindBy(data.DailyChatStates, &DialogNPCState::CharId, charId)) return *found;
    // The new entry is stamped with the current time, so GetDialogState treats it as today's talk
    // and returns topic 0 instead of moving on.
    data.DailyChatStates.push_back(
        DialogNPCState{std::string(charId), TimeUtils::ToSerializableString(engine::WallClock::Now()), 0, false});
    return data.DailyChatStates.back();
}

// Gives the character's topic for today, from 0 to 2, and repeats it for the rest of the local
// day. On another day 0 becomes 1, 1 becomes 2 and 2 goes back to 0. Being away for several days
// still moves it on by one only. An index outside the range becomes 0.
int32_t PlayerDataManager::GetDialogState(std::string_view charId) {
    constexpr int32_t topics = 3;
    DialogNPCState& chat = GetOrCreateDialogState(charId);
    const engine::DateTime now = engine::WallClock::Now();
    const bool known = chat.Index >= 0 && chat.Index < topics;  // an edited save may hold anything
    if (TimeUtils::IsSameLocalDay(chat.ConversationTime, now)) {
        if (!known) chat.Index = 0;
        return chat.Index;
    }
    // Any other day, or a date that does not read: the topic moves on by one.
    chat.Index = known && chat.Index + 1 < topics ? chat.Index + 1 : 0;
    chat.ConversationTime = TimeUtils::ToSerializableString(now);
    chat.ClaimedPoint = false;
    return chat.Index;
}

// Story, items and rewards ------------------------------------------------------------------------

FirebaseManagerService* PlayerDataManager::Analytics() {
    // The service is looked up again on each call until it is found, and then kept. Callers must
    // handle null.
    if (!firebaseManager)
        if (System::BaseContext* app = Bus()) firebaseManager = app->Get<FirebaseManagerService>();
    return firebaseManager.Get();
}

void PlayerDataManager::SetGameState(Data::GameState gameState) {
    const auto step = static_cast<int32_t>(gameState);
    // Progress only moves forward: the same or an earlier step returns before anything is logged
    // or paid.
    if (data.GameState >= step) return;
    if (FirebaseManagerService* analytics = Analytics()) {
        analytics->LogEndTutorial(step);
        analytics->LogStartTutorial(step);
    }
    // The step is stored before the rewards are paid, so a StatChanged handler that sets the same
    // step again is turned away and cannot have them paid twice.
    data.GameState = step;
    if (!tutorialStory) return;
    if (const auto* story = tutorialStory->GetRewards(gameState))
        for (const AttributeValue& reward : story->Rewards) AddStat(reward.Type, reward.Value);
}

bool PlayerDataManager::HasItem(std::string_view itemId) const {
    return std::any_of(data.OwnedItems.begin(), data.OwnedItems.end(),
                       [&](const auto& item) { return item.ItemID == itemId; });
}

void PlayerDataManager::AddOwnedItem(std::string_view itemId) {
    // An item already owned is neither logged as a purchase nor added again.
    if (HasItem(itemId)) return;
    if (FirebaseManagerService* analytics = Analytics()) analytics->LogBuyItem(itemId);
    data.OwnedItems.push_back({std::string(itemId), true, 1});
}

void PlayerDataManager::AddPendingReward(const Data::SO::Task& task) {
    auto& pending = data.PendingRewards;
    // Each task id is held once, the same rule that DropDuplicates restores for a loaded record.
    if (std::find(pending.begin(), pending.end(), task.Id) == pending.end()) pending.push_back(task.Id);
}

void PlayerDataManager::AddPendingShortReward(const Data::SO::Task& task) {
    auto& pending = data.PendingShortRewards;
    if (std::find(pending.begin(), pending.end(), task.Id) == pending.end()) pending.push_back(task.Id);
}

// Looks only at PendingRewards; short-task rewards do not count here. Empty ids are skipped, so
// they cannot match a task without an id.
bool PlayerDataManager::HasReward(const Data::SO::Location& currentLocation) const {
    // A place lists exactly the tasks that name it (the database checks both ways), so the place's
    // own list answers without the task index.
    for (const std::string& id : data.PendingRewards)
        for (const auto& task : currentLocation.Tasks)
            if (!id.empty() && task.Id == id) return true;
    return false;
}

void PlayerDataManager::CheckDailyCompletedShortTask() {
    const engine::DateTime now = engine::WallClock::Now();
    // Only entries from the current local day remain. A task stamped 23:50 is gone if this runs at
    // 00:10, though only twenty minutes have passed. Entries without an id or a time are removed
    // as well.
    std::erase_if(data.CompletedShortTasks, [&](const auto& done) {
        return done.Id.empty() || done.StartingTime.empty() || !TimeUtils::IsSameLocalDay(done.StartingTime, now);
    });
}

PlayerDataManager* ThePlayerDataManager() {
    auto* app = System::GameInstance::Instance();
    // Unlike Bus, there is no fallback to another context, so callers get null when no
    // GameInstance exists.
    return app ? app->Get<PlayerDataManager>() : nullptr;
}

}  // namespace Tessarin::Corvantine::Core::Services
