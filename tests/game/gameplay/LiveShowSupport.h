#pragma once
// Booting the game to its title and opening the live show on top of it, as the phone's live app
// does; taps on the show's targets and buttons.
#include "engine/ui/Selectable.h"
#include "engine/ui/UILayout.h"
#include "game/GameBoot.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/system/GameInstance.h"
#include "game/gameplay/contexts/LiveGame.h"
#include "kits/analytics/AnalyticsKit.h"
#include "tests/game/TitleScreen.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace live_test {

namespace Core = Tessarin::Corvantine::Core;
using Core::Data::Attribute;
using Core::Data::GameState;
using Core::Services::PlayerDataManager;
using Tessarin::Scripts::Runtime::Gameplay::Contexts::LiveGame;
using Tessarin::Scripts::Runtime::Gameplay::Contexts::LiveState;
using testing_support::TestEngine;

inline PlayerDataManager& Player() { return *Core::System::GameInstance::Instance()->Get<PlayerDataManager>(); }

inline LiveGame* Live(TestEngine& eng) {
    auto* root = eng.Find("LiveGame");
    return root ? root->GetComponent<LiveGame>() : nullptr;
}

inline void BootToGame(TestEngine& eng) { ASSERT_TRUE(title_screen::BootToTitle(eng)); }

// Opens "LiveGame" on top of the title and waits for the stage list.
inline void OpenLive(TestEngine& eng) {
    ASSERT_TRUE(title_screen::OpenOnTitle(eng, "LiveGame"));
    ASSERT_TRUE(eng.Until([&] { return Live(eng) && Live(eng)->GameState() == LiveState::Playing; }));
    eng.Seconds(1.0f);  // the cover has faded and the saved stage is selected
}

inline bool TapAt(TestEngine& eng, engine::GameObject& object) {
    engine::Vec2 p;
    if (!engine::ui::UILayout::ScreenCenter(object, p)) return false;
    eng.TapScreen(p);
    return true;
}

// Taps every target that can be tapped now; returns how many.
inline int TapTargets(TestEngine& eng) {
    int taps = 0;
    while (!Live(eng)->ActiveTaps().empty()) {
        auto* target = Live(eng)->ActiveTaps().front().Target.Get();
        if (!target || !TapAt(eng, *target)) break;
        ++taps;
    }
    return taps;
}

inline int EventCount(TestEngine& eng, const std::string& name) {
    int n = 0;
    for (const auto& e : kits::analytics::AnalyticsKit::For(*eng).Events()) n += e.Name == name;
    return n;
}

inline void ClickButton(TestEngine& eng, const std::string& name) {
    auto* object = eng.Find(name);
    ASSERT_NE(object, nullptr) << name;
    ASSERT_TRUE(TapAt(eng, *object)) << name;
}

}  // namespace live_test
