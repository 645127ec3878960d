#pragma once
// The whole game booted headless to its title screen, with the player record at hand and the
// saved file read back through the game's own save store.
#include "game/core/data/serializables/PlayerData.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/services/SaveLoadSystem.h"
#include "game/core/system/GameInstance.h"
#include "game/gameplay/services/Human.h"
#include "tests/game/TitleScreen.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

class LookFixture : public ::testing::Test {
protected:
    using PlayerData = Tessarin::Corvantine::Core::Data::Serializables::PlayerData;
    using PlayerDataManager = Tessarin::Corvantine::Core::Services::PlayerDataManager;
    using Human = Tessarin::Corvantine::Gameplay::Services::Human;

    explicit LookFixture(TestEngineOptions options = {}) : eng(options) {}

    void BootToGame() { ASSERT_TRUE(title_screen::BootToTitle(eng)); }
    static PlayerDataManager& Player() {
        return *Tessarin::Corvantine::Core::System::GameInstance::Instance()->Get<PlayerDataManager>();
    }
    static PlayerData Saved() {
        auto* app = Tessarin::Corvantine::Core::System::GameInstance::Instance();
        return app->Get<Tessarin::Corvantine::Core::Services::SaveLoadSystem>()->Load<PlayerData>(
            PlayerDataManager::DefaultId);
    }
    Human* HumanIn(const std::string& objectName) {
        auto* o = eng.Find(objectName);
        return o ? o->GetComponent<Human>() : nullptr;
    }

    TestEngine eng;
};

}  // namespace testing_support
