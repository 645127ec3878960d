/*
 * Turns the authored starting record into the record of a new game. FromJson parses the
 * DefaultData object with PlayerData's own reader, and CreatePlayerData later fills a fresh record
 * from it. The stored default is read but not changed, so it can serve for repeated new games.
 */
#include "game/core/data/so/DefaultPlayerData.h"

namespace Tessarin::Corvantine::Core::Data::SO {

using Serializables::ActiveTask;
using Serializables::LocationState;
using Serializables::OwnedItem;
using Serializables::PlayerData;

// Fields are carried over one by one, so a field added to PlayerData starts at its own default
// here until a line for it is added.
PlayerData DefaultPlayerData::CreatePlayerData() const {
    const PlayerData& src = DefaultData;
    PlayerData data;
    data.DisplayName = src.DisplayName;
    for (const auto& s : src.Stats) data.Stats.emplace_back(s.Type, s.Value);
    for (const auto& item : src.OwnedItems) data.OwnedItems.push_back({item.ItemID, item.IsNew, item.Amount});
    data.Outfit = src.Outfit;
    data.HairColor = src.HairColor;
    data.Skin = src.Skin;
    data.CurrentCityIndex = src.CurrentCityIndex;
    data.CurrentCitySubIndex = src.CurrentCitySubIndex;
    // The Id and starting time are handed over, as for the short tasks below; anything else in an
    // ActiveTask is left to its constructor.
    data.CurrentTask = ActiveTask(src.CurrentTask.Id, src.CurrentTask.StartingTime);
    for (const auto& t : src.ShortTasks) data.ShortTasks.emplace_back(t.Id, t.StartingTime);
    data.CompletedShortTasks = src.CompletedShortTasks;
    data.Rivals = src.Rivals;
    data.Friends = src.Friends;
    data.GameState = src.GameState;
    for (const auto& l : src.LocationStates) data.LocationStates.push_back({l.Id, l.State});
    data.LastScene = src.LastScene;
    data.PendingRewards = src.PendingRewards;
    data.PendingShortRewards = src.PendingShortRewards;
    data.ClaimedLiveRewards = src.ClaimedLiveRewards;
    return data;
}

DefaultPlayerData DefaultPlayerData::FromJson(const engine::JsonReader& r) {
    DefaultPlayerData asset;
    asset.DefaultData = PlayerData::FromJson(r.Child("DefaultData"));
    return asset;
}

}  // namespace Tessarin::Corvantine::Core::Data::SO
