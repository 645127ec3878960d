/*
 * Gives scene states a readable name for the debug overlay; a value outside the enum reads as
 * "Init".
 */
#include "game/core/system/SceneEvents.h"

namespace Tessarin::Corvantine::Core::System {

const char* SceneStateName(SceneState state) {
    switch (state) {
        case SceneState::Init: return "Init";
        case SceneState::Active: return "Active";
        case SceneState::Inactive: return "Inactive";
    }
    return "Init";
}

}  // namespace Tessarin::Corvantine::Core::System
