#pragma once
// The one place where the audio service reads the saved record: its music and effect volumes.
#include <optional>

namespace Tessarin::Corvantine::Core {

namespace System {
class GameInstance;
}

struct SavedVolumes {
    float Bgm = 1;
    float Sfx = 1;
};

// The record's volumes once the application's player data service is ready; nothing before.
std::optional<SavedVolumes> ReadSavedVolumes(const System::GameInstance& app);

}  // namespace Tessarin::Corvantine::Core
