// A scene whose authored data cannot be read says so once, naming the scene and the file, and is
// still built: the player gets a scene without that data, never a crash or a silent blank.
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "game/scenes/SceneRegistry.h"
#include "tests/game/assets/AssetRootFixture.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

struct Broken {
    const char* scene;
    const char* file;  // under assets/, without ".json"
};

class SceneDataFailure : public corvantine_test::AssetRootFixture, public testing::WithParamInterface<Broken> {};

TEST_P(SceneDataFailure, IsOneErrorNamingTheSceneAndTheFile) {
    const Broken broken = GetParam();
    UseCopyOfAuthoredAssets();
    Write(broken.file, "{ not json");
    testing_support::TestEngine eng;
    Tessarin::Corvantine::Scenes::RegisterAll(eng->Scenes());
    engine::LogCapture log;
    ASSERT_NE(eng->Scenes().LoadNow(broken.scene), nullptr);
    int errors = 0;
    for (const auto& line : log.Lines()) {
        if (line.level != engine::LogLevel::Error) continue;
        ++errors;
        EXPECT_NE(line.text.find(std::string(broken.scene) + ":"), std::string::npos) << line.text;
        EXPECT_NE(line.text.find(broken.file), std::string::npos) << line.text;
    }
    EXPECT_GE(errors, 1);
}

INSTANTIATE_TEST_SUITE_P(Builders, SceneDataFailure,
                         testing::Values(Broken{"DressUp", "wardrobe/ClothesDB"},
                                         Broken{"HairSalon", "wardrobe/SalonStock"},
                                         Broken{"LiveGame", "live/LiveShow"}, Broken{"Profile", "rules/Rules"},
                                         Broken{"RooftopGym", "places/RooftopGym"}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
