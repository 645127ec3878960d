#pragma once
// The authored starting record of a new game.
#include "engine/core/Json.h"
#include "game/core/data/serializables/PlayerData.h"

namespace Tessarin::Corvantine::Core::Data::SO {

class DefaultPlayerData {
public:
    Serializables::PlayerData DefaultData;

    // A new record for a new game. It shares nothing with DefaultData, and never takes the daily
    // chats, the last live stage, the volumes or the vibration flag from it.
    Serializables::PlayerData CreatePlayerData() const;

    static DefaultPlayerData FromJson(const engine::JsonReader& r);
};

}  // namespace Tessarin::Corvantine::Core::Data::SO
