// The player record across whole runs of the game: one data folder, one engine after another,
// each booted from "Main" with the save store and the player data service in its services.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/WallClock.h"
#include "game/core/Preloading.h"
#include "game/core/data/so/DefaultPlayerData.h"
#include "game/core/data/so/Rules.h"
#include "game/core/data/so/TutorialStory.h"
#include "game/core/data/so/wardrobe/ClothesDB.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/services/SaveLoadSystem.h"
#include "game/core/system/GameInstance.h"
#include "game/core/utilities/SaveCipher.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/SceneRegistry.h"
#include "tests/support/DebugLogs.h"
#include "tests/support/Files.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

namespace fs = std::filesystem;
namespace Core = Tessarin::Corvantine::Core;
namespace Game = Tessarin::Corvantine;
using Core::Data::Attribute;
using Core::Data::Serializables::PlayerData;
using Core::Data::SO::EncryptionSettingsSO;
using Core::Services::DataState;
using Core::Services::PlayerDataManager;
using Core::Services::SaveLoadSystem;
using Core::System::GameInstance;
using Core::Utilities::SaveCipher;

using testing_support::ReadFile;
using testing_support::WriteFile;
// Collects the files set aside as damaged. Sorted, because directory_iterator gives no fixed
// order. It throws if the folder does not exist, so call it after a run has made the saves.
std::vector<fs::path> CorruptCopies(const fs::path& saves) {
    std::vector<fs::path> out;
    for (const auto& e : fs::directory_iterator(saves))
        if (e.path().extension() == ".corrupt") out.push_back(e.path());
    std::sort(out.begin(), out.end());
    return out;
}
// Read from the same asset the tests expect the game to use, so a file encrypted here can be
// opened by the next run.
std::string AuthoredKey() { return EncryptionSettingsSO::LoadAsset().EncryptionKey; }

template <class T>
bool Lists(const GameInstance& app) {
    // dynamic_cast on a null pointer gives null, so an empty entry in the list simply does not
    // match.
    return std::any_of(app.services.begin(), app.services.end(),
                       [](const auto& s) { return dynamic_cast<const T*>(s.Get()) != nullptr; });
}

// What "Main" gets: both services under the application object, first in its list, with the
// authored assets. Once "Main" wires them itself this adds nothing and its own wiring is tested.
void AddPlayerServices(engine::Scene& scene) {
    engine::GameObject* root = scene.Find("GameInstance");
    // A failed ASSERT leaves just this helper, not the test; Boot notices the missing service
    // later and throws.
    ASSERT_NE(root, nullptr);
    auto* app = root->GetComponent<GameInstance>();
    ASSERT_NE(app, nullptr);
    if (Lists<PlayerDataManager>(*app)) return;
    auto& save = scene.CreateObject("SaveLoadSystem", root).AddComponent<SaveLoadSystem>();
    auto& player = scene.CreateObject("PlayerDataManager", root).AddComponent<PlayerDataManager>();
    using engine::Resources;
    player.initialData = Resources::Load<Core::Data::SO::DefaultPlayerData>("player/DefaultPlayerData");
    player.rules = Resources::Load<Core::Data::SO::Rules>("rules/Rules");
    player.tutorialStory = Resources::Load<Core::Data::SO::TutorialStory>("story/TutorialStory");
    player.clothesDB = Resources::Load<Core::Data::SO::Wardrobe::ClothesDB>("wardrobe/ClothesDB");
    // The asset fields are filled in while the scene is being built, before the application starts
    // its services, and the store is placed ahead of the service that loads through it.
    app->services.insert(app->services.begin(), {&save, &player});
}

class PlayerRunTest : public ::testing::Test {
protected:
    fs::path dataDir;
    std::unique_ptr<engine::Engine> eng;
    std::unique_ptr<engine::LogCapture> log;

    void SetUp() override {
        // Echo is a global setting, so TearDown has to turn it back on for the tests that follow.
        engine::Log::SetEcho(false);
        dataDir = testing_support::FreshDir("runs");
    }
    void TearDown() override {
        // The engine goes first, while the capture is still listening and the clock is still
        // fixed. The global clock is released once nothing is running on it.
        eng.reset();
        log.reset();
        engine::WallClock::Reset();
        engine::Log::SetEcho(true);
    }

    fs::path Saves() const { return dataDir / "Saves"; }
    fs::path MainFile() const { return Saves() / "player.json"; }

    // A new run of the game on the same data folder (the previous one ends first), started as the
    // executable starts it, until `scene` is loaded. Returns that run's player data service.
    PlayerDataManager& Boot(const std::string& scene = "Game") {
        eng.reset();
        log.reset();  // captures restore the listener they replaced, so one at a time
        // Assigning without the reset above would build the new capture before the old one was
        // destroyed.
        log = std::make_unique<engine::LogCapture>();
        // Each run starts at the same instant, so rules that depend on the day see no change
        // between runs.
        engine::WallClock::Set(engine::DateTime::FromCivil(2026, 12, 26, 10, 0, 0, 60));
        engine::EngineConfig config;
        config.fixedDelta = testing_support::TestEngine::Frame;
        config.dataDir = dataDir;
        eng = std::make_unique<engine::Engine>(config);

        Game::Scenes::RegisterAll(eng->Scenes());
        // BuildMain has to run first, because AddPlayerServices looks for the GameInstance object
        // it makes.
        eng->Scenes().Register("Main", [](engine::Scene& s) {
            Game::Scenes::BuildMain(s);
            AddPlayerServices(s);
        });
        // The "Saved" route needs this scene to exist. A bare one is registered when the game's
        // own list has none.
        if (!eng->Scenes().IsRegistered("HarlemApartment"))
            eng->Scenes().Register("HarlemApartment", [](engine::Scene& s) { s.CreateObject("Apartment"); });
        Game::Preloading::BeforeSceneLoad(*eng, "Main");
        testing_support::ShowDebugLogs(*eng);

        EXPECT_TRUE(eng->StepUntil([&] { return eng->Scenes().Find(scene) != nullptr; }, 1800))
            << "the game did not reach " << scene;
        GameInstance* app = GameInstance::Instance();
        EXPECT_NE(app, nullptr);
        // EXPECT records a failure and carries on, so a missing application has to be handled here
        // too.
        PlayerDataManager* player = app ? app->Get<PlayerDataManager>() : nullptr;
        EXPECT_NE(player, nullptr);
        // A function that returns a reference cannot use ASSERT. The exception ends the test, and
        // GoogleTest reports it as a failure.
        if (!player) throw std::runtime_error("the run has no player data service");
        EXPECT_TRUE(player->IsReady());
        return *player;
    }

    // Plays one whole run that sets the name and saves. Calling it with "First" and then "Second"
    // leaves "Second" in player.json and "First" in the backup, which the damage tests depend on.
    void SaveNamed(const std::string& name) {
        PlayerDataManager& player = Boot();
        player.Data().DisplayName = name;
        player.SaveData();
    }
};

TEST_F(PlayerRunTest, TheFirstRunMakesTheRecordAndTheNextRunLoadsWhatWasSaved) {
    PlayerDataManager* player = &Boot();
    EXPECT_EQ(player->State(), DataState::New);
    EXPECT_EQ(player->GetCurrencyAmount(Attribute::Cash), 200);  // the authored start
    EXPECT_FALSE(fs::exists(MainFile()));                        // a new record is not saved by itself
    player->SaveData();
    EXPECT_EQ(player->State(), DataState::Saved);
    // Kept as text because the next save turns this file into the backup, which has to match it
    // byte for byte.
    const std::string first = ReadFile(MainFile());

    player = &Boot();
    EXPECT_EQ(player->State(), DataState::Loaded);
    player->Data().DisplayName = "Ava";
    player->AddStat(Attribute::Cash, 25);
    player->SetFriendLevel("maya", 2);
    player->SaveData();
    // Taken after SaveData, so it would include a change made by saving itself.
    const std::string json = player->Data().ToJson();
    // The file is the record's JSON under the authored key, and the backup the previous file.
    EXPECT_EQ(SaveCipher::Decrypt(ReadFile(MainFile()), AuthoredKey()), json);
    EXPECT_EQ(ReadFile(Saves() / "player.json.bak"), first);

    player = &Boot();
    EXPECT_EQ(player->State(), DataState::Loaded);
    // Comparing the whole JSON shows that a load and a full start change nothing in the record.
    // The cash is the authored 200 plus 25.
    EXPECT_EQ(player->Data().ToJson(), json);
    EXPECT_EQ(player->GetCurrencyAmount(Attribute::Cash), 225);
}

struct RouteCase {
    const char* name;
    const char* lastScene;
    const char* reached;
};

class LastSceneRouteTest : public PlayerRunTest, public ::testing::WithParamInterface<RouteCase> {};

// The save is written straight to disk, with no earlier run. An empty or unknown scene name leads
// to "Game". So do "Main" and "UpdateCheck": they are registered, but they belong to the start
// itself, and returning to them would not bring the player into play.
TEST_P(LastSceneRouteTest, TheSavedLastSceneIsOpenedAfterTheUpdateCheck) {
    PlayerData saved;
    saved.DisplayName = "Ava";
    saved.LastScene = GetParam().lastScene;
    WriteFile(MainFile(), SaveCipher::Encrypt(saved.ToJson(), AuthoredKey()));
    Boot(GetParam().reached);
    EXPECT_EQ(GameInstance::Instance()->NextScene(), GetParam().reached);
    EXPECT_TRUE(log->Contains("Scene loaded: UpdateCheck"));
}

INSTANTIATE_TEST_SUITE_P(Routes, LastSceneRouteTest,
                         ::testing::Values(RouteCase{"Saved", "HarlemApartment", "HarlemApartment"},
                                           RouteCase{"NoneSaved", "", "Game"},
                                           RouteCase{"NotAScene", "NoSuchPlace", "Game"},
                                           RouteCase{"TheApplicationScene", "Main", "Game"},
                                           RouteCase{"TheUpdateCheck", "UpdateCheck", "Game"}),
                         [](const auto& info) { return std::string(info.param.name); });

// A damaged newest save: moved aside, the backup is used, and the game goes on as usual.
struct Damage {
    const char* name;
    // A plain function pointer, so the lambdas below cannot capture anything. They get the current
    // file text and the key instead and ignore what they do not need.
    std::string (*make)(const std::string& file, const std::string& key);
};

class DamagedSaveTest : public PlayerRunTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSaveTest, IsMovedAsideAndTheBackupIsLoaded) {
    SaveNamed("First");
    SaveNamed("Second");
    // Made from the newest file, which holds "Second"; the backup with "First" stays intact, so
    // "First" is the name to expect after the load.
    const std::string damaged = GetParam().make(ReadFile(MainFile()), AuthoredKey());
    WriteFile(MainFile(), damaged);

    PlayerDataManager* player = &Boot();
    EXPECT_EQ(player->State(), DataState::Loaded);
    EXPECT_EQ(player->Data().DisplayName, "First");
    const auto copies = CorruptCopies(Saves());
    ASSERT_EQ(copies.size(), 1u);
    // rfind with position 0 looks only at the start of the name, so this checks for a prefix.
    EXPECT_EQ(copies[0].filename().string().rfind("player.json.", 0), 0u);
    EXPECT_EQ(ReadFile(copies[0]), damaged);  // kept as it was, never deleted
    EXPECT_TRUE(log->Contains(copies[0].string()));
    EXPECT_TRUE(log->Contains("restored from its backup"));
    EXPECT_FALSE(log->Contains("Intruder"));  // deciphered save text never reaches the log

    // Saving goes on normally and the next run reads the new save.
    player->Data().DisplayName = "Third";
    player->SaveData();
    // The save made after the recovery has to be an ordinary one: this run reads it without
    // falling back again.
    player = &Boot();
    EXPECT_EQ(player->Data().DisplayName, "Third");
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedSaveTest,
    ::testing::Values(Damage{"NotBase64",
                             [](const std::string&, const std::string&) { return std::string("@@ not base64 @@"); }},
                      Damage{"AnotherKey",
                             [](const std::string&, const std::string&) {
                                 PlayerData other;
                                 other.DisplayName = "Intruder";
                                 // A complete, valid record under a different key. The name
                                 // "Intruder" lets the test notice if any of its text is loaded or
                                 // logged.
                                 return SaveCipher::Encrypt(other.ToJson(), std::string(32, 'k'));
                             }},
                      Damage{"BrokenJson",
                             [](const std::string&, const std::string& key) {
                                 // Deciphers correctly, but the JSON stops inside a string.
                                 return SaveCipher::Encrypt("{\"DisplayName\":\"Intruder", key);
                             }},
                      Damage{"NestedWithoutEnd",
                             [](const std::string&, const std::string& key) {
                                 // 100000 open brackets would exhaust the stack of a parser that
                                 // recurses without a limit. The load has to refuse the text
                                 // instead of crashing.
                                 return SaveCipher::Encrypt("{\"Stats\":" + std::string(100000, '['), key);
                             }},
                      Damage{"BeyondADouble",
                             [](const std::string&, const std::string& key) {
                                 // The largest double is about 1.8e308, so this number is
                                 // well-formed JSON that cannot be represented.
                                 return SaveCipher::Encrypt("{\"BgmVolume\":1e400}", key);
                             }},
                      Damage{"WrongMemberType",
                             [](const std::string&, const std::string& key) {
                                 // Valid JSON with text where the record holds an integer, so the
                                 // failure comes when the member is read, not when the text is
                                 // parsed.
                                 return SaveCipher::Encrypt("{\"GameState\":\"high\"}", key);
                             }},
                      Damage{"Truncated", [](const std::string& file,
                                             const std::string&) { return file.substr(0, file.size() / 2); }},
                      Damage{"Empty", [](const std::string&, const std::string&) { return std::string(); }}),
    [](const auto& info) { return std::string(info.param.name); });

// With the backup unreadable as well, the start falls through to a new record. Each bad file gets
// its own copy, so the two names must not collide, and player.json stays absent until the next
// save.
TEST_F(PlayerRunTest, WithNoReadableFileLeftANewGameStartsAndBothFilesAreKept) {
    SaveNamed("First");
    SaveNamed("Second");
    WriteFile(MainFile(), "garbage");
    WriteFile(Saves() / "player.json.bak", "more garbage");

    PlayerDataManager& player = Boot();
    EXPECT_EQ(player.State(), DataState::New);
    EXPECT_EQ(player.GetCurrencyAmount(Attribute::Cash), 200);
    EXPECT_EQ(CorruptCopies(Saves()).size(), 2u);
    EXPECT_FALSE(fs::exists(MainFile()));
    EXPECT_TRUE(log->Contains("No readable player record is left; a new game starts"));
}

TEST_F(PlayerRunTest, TemporaryFilesOfAKilledSaveAreRemovedAtStart) {
    SaveNamed("First");
    SaveNamed("Second");
    // The bytes are compared afterwards, so the cleanup may neither rewrite the two real files nor
    // put a half-written temporary file in their place.
    const std::string main = ReadFile(MainFile()), backup = ReadFile(Saves() / "player.json.bak");
    WriteFile(Saves() / "player.json.tmp", "half a sa");
    WriteFile(Saves() / "player.json.bak.tmp", "half a ba");
    PlayerDataManager& player = Boot();
    EXPECT_EQ(player.Data().DisplayName, "Second");
    EXPECT_FALSE(fs::exists(Saves() / "player.json.tmp"));
    EXPECT_FALSE(fs::exists(Saves() / "player.json.bak.tmp"));
    EXPECT_EQ(ReadFile(MainFile()), main);
    EXPECT_EQ(ReadFile(Saves() / "player.json.bak"), backup);
}

}  // namespace
