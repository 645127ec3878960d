#pragma once
#include <cstdint>

namespace Tessarin::Corvantine::Core::Services {

// How the player record came to be.
enum class DataState : int32_t {
    None = 0,    // nothing loaded yet
    New = 1,     // made from the defaults
    Loaded = 2,  // read from the save file (or its backup)
    Saved = 3,   // written at least once since
};

}  // namespace Tessarin::Corvantine::Core::Services
