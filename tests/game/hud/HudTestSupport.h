#pragma once
// The real game booted headless with the district "Harlem" opened on top of its title: the
// first screen with the HUD a player reaches, and one that plays nothing by itself at the
// first story steps.
#include "engine/core/Scene.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/system/GameInstance.h"
#include "game/core/system/InputEvents.h"
#include "game/core/system/SceneContext.h"
#include "game/core/utilities/NumberUtils.h"
#include "game/gameplay/components/CurrencyAnimation.h"
#include "game/gameplay/components/PhoneMenu.h"
#include "game/gameplay/services/PlayerInfo.h"
#include "game/scenes/HudPrefab.h"
#include "tests/game/TitleScreen.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

namespace hud_support {

using namespace Tessarin::Corvantine;
using Core::Services::PlayerDataManager;
using Gameplay::Services::PlayerInfo;

inline PlayerDataManager& Player() { return *Core::System::GameInstance::Instance()->Get<PlayerDataManager>(); }

inline PlayerInfo* Hud(testing_support::TestEngine& eng) {
    auto* o = eng.Find("PlayerInfo");
    return o ? o->GetComponent<PlayerInfo>() : nullptr;
}

inline constexpr const char* HudHost = "Harlem";

// Boots "Main" to the title, opens the host and waits for its HUD to be ready and the cover to
// be gone.
inline bool BootToHud(testing_support::TestEngine& eng) {
    if (!title_screen::BootToTitle(eng) || !title_screen::OpenOnTitle(eng, HudHost)) return false;
    if (!eng.Until([&] { return Hud(eng) && Hud(eng)->IsReady(); })) return false;
    eng.Seconds(0.5f);
    return true;
}

inline std::string Label(const engine::Ref<engine::ui::Text>& t) { return t ? t->text : "<none>"; }

// A scene that stands for one not built on this branch: its context exits on request.
class StubContext : public Core::System::SceneContext {
public:
    void Leave() { StartRoutine(ExitScene(0.2f)); }

protected:
    void ResumeContext() override {
        SceneContext::ResumeContext();
        Core::System::GameInstance::Instance()->Trigger(Core::System::FadeStart(0.3f, true));
    }
};

inline void RegisterStub(testing_support::TestEngine& eng, const std::string& name) {
    eng->Scenes().Register(name, [name](engine::Scene& s) { s.CreateObject(name).AddComponent<StubContext>(); });
}

inline int LoadedNamed(testing_support::TestEngine& eng, const std::string& name) {
    int n = 0;
    for (const auto& s : eng->Scenes().Loaded()) n += s->name() == name;
    return n;
}

}  // namespace hud_support

namespace hud_support {

// A place of the city on this branch: its context and the HUD, as the place scenes build it.
inline void RegisterHudPlace(testing_support::TestEngine& eng, const std::string& name, bool levelUp = false) {
    eng->Scenes().Register(name, [name, levelUp](engine::Scene& s) {
        auto& ctx = s.CreateObject(name).AddComponent<StubContext>();
        auto hud = Tessarin::Corvantine::Scenes::BuildHud(s, ctx);
        if (levelUp) Tessarin::Corvantine::Scenes::BuildLevelUpPopup(hud, ctx);
    });
}

inline bool GoTo(testing_support::TestEngine& eng, const std::string& name) {
    eng->Scenes().LoadAsync(name);
    if (!eng.Until([&] { return eng->Scenes().ActiveSceneName() == name && Hud(eng) && Hud(eng)->IsReady(); }))
        return false;
    eng.Seconds(0.5f);
    return true;
}

inline std::string ReadSave(testing_support::TestEngine& eng) {
    std::ifstream in(eng.DataDir() / "Saves" / "player.json", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace hud_support
