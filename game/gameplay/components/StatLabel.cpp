/*
 * Blanks the label at start, then waits in a routine for the player data service and writes the
 * stat once; later changes of the stat are not followed.
 */
#include "game/gameplay/components/StatLabel.h"

#include "game/core/services/PlayerDataManager.h"
#include "game/core/system/GameInstance.h"

#include <string>

namespace Tessarin::Corvantine::Gameplay::Components {

using Core::Services::PlayerDataManager;
using Core::System::GameInstance;

void StatLabel::Start() {
    if (auto* l = label.Get()) l->text.clear();
    StartRoutine(ShowWhenReady());
}

engine::Routine StatLabel::ShowWhenReady() {
    if (!GameInstance::Instance()) co_return;
    co_await engine::Until([] {
        auto* app = GameInstance::Instance();
        // A game instance that has gone also ends the wait, so both pointers are fetched again
        // below.
        return !app || app->IsServiceReady<PlayerDataManager>();
    });
    auto* app = GameInstance::Instance();
    auto* pdm = app ? app->Get<PlayerDataManager>() : nullptr;
    if (auto* l = label.Get(); l && pdm) l->text = std::to_string(pdm->GetStat(type, false));
}

}  // namespace Tessarin::Corvantine::Gameplay::Components
