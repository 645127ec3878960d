#pragma once
// The saved stage records checked against the authored stages and characters before the show
// reads them by position: a stage index, a rank or a character id it cannot use is dropped
// with a warning instead of being indexed blindly.
#include "game/core/data/serializables/PlayerData.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Tessarin::Scripts::Runtime::Gameplay::Contexts {

class LiveRecords {
public:
    using KnownCharacter = std::function<bool(std::string_view id)>;

    // Returns how many entries were dropped or reset.
    static int Check(Tessarin::Corvantine::Core::Data::Serializables::PlayerData& data, size_t stageCount,
                     const KnownCharacter& known);
    // Appends empty records until stage `index` + 1 has one, so the next stage can be read.
    static void EnsureRecords(Tessarin::Corvantine::Core::Data::Serializables::PlayerData& data, int index);
};

}  // namespace Tessarin::Scripts::Runtime::Gameplay::Contexts
