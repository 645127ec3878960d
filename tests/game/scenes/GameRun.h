#pragma once
// The whole game booted headless, for tests of the scenes a player walks through.
#include "game/GameBoot.h"
#include "game/core/services/DebugHUD.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/system/GameInstance.h"
#include "tests/support/TestEngine.h"

namespace game_run {

inline Tessarin::Corvantine::Core::Services::PlayerDataManager& Player() {
    return *Tessarin::Corvantine::Core::System::GameInstance::Instance()
                ->Get<Tessarin::Corvantine::Core::Services::PlayerDataManager>();
}

// Boots "Main" and runs until the player record is ready and `scene` is loaded.
inline bool BootTo(testing_support::TestEngine& eng, const std::string& scene = "Game") {
    Tessarin::Corvantine::Boot(*eng);
    return eng.Until([&] {
        auto* app = Tessarin::Corvantine::Core::System::GameInstance::Instance();
        return app && app->Get<Tessarin::Corvantine::Core::Services::PlayerDataManager>() &&
               app->Get<Tessarin::Corvantine::Core::Services::PlayerDataManager>()->IsReady() &&
               eng->Scenes().Find(scene);
    });
}

// Screenshots show the screen as a player sees it, without the developer's stats.
inline void HideDebugStats(testing_support::TestEngine& eng) {
    using namespace Tessarin::Corvantine::Core::Services;
    if (auto* o = eng.Find("DebugHUD"))
        if (auto* hud = o->GetComponent<DebugHUD>()) hud->debugOptions = DebugOptions::ShowLogs;
}

}  // namespace game_run
