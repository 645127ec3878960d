#pragma once
// The whole game booted headless to its title screen ("Game"), and screens opened on top of the
// title through its context: the one way tests of a single screen reach it without playing the
// road up to it.
#include "game/GameBoot.h"
#include "game/core/system/GameInstance.h"
#include "game/gameplay/contexts/Game.h"
#include "game/gameplay/services/Human.h"
#include "tests/support/TestEngine.h"

#include <string>

namespace title_screen {

using TitleContext = Tessarin::Corvantine::Gameplay::Contexts::Game;

inline TitleContext* Title(testing_support::TestEngine& eng) {
    for (auto* g : eng->FindObjectsOfType<TitleContext>(true)) return g;
    return nullptr;
}

// Boots "Main" and waits for the title: its services ready and the cover faded away.
inline bool BootToTitle(testing_support::TestEngine& eng) {
    Tessarin::Corvantine::Boot(*eng);
    const bool up = eng.Until([&] {
        auto* title = Title(eng);
        return title && title->IsServiceReady<Tessarin::Corvantine::Gameplay::Services::Human>();
    });
    if (up) eng.Seconds(0.5f);
    return up;
}

// Opens `scene` on top of the title, as a place's door or the phone opens one; false when the
// title is not there or did not start the change.
inline bool OpenOnTitle(testing_support::TestEngine& eng, const std::string& scene, float fade = 0.2f) {
    auto* title = Title(eng);
    return title && title->OpenOnTop(scene, fade);
}

}  // namespace title_screen
