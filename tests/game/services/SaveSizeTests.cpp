// Files far above any real record are refused before they are read, and handled as damaged ones:
// kept aside under a time stamp, the backup tried, never a new game over the player's progress.
#include "game/core/data/GameDatabase.h"
#include "game/core/data/serializables/PlayerData.h"
#include "game/core/data/so/EncryptionSettingsSO.h"
#include "game/core/services/SaveFileStore.h"
#include "game/core/utilities/SaveCipher.h"
#include "tests/game/scenes/GameRun.h"
#include "tests/support/Files.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using namespace Tessarin::Corvantine::Core;
using Data::Serializables::PlayerData;
using Services::SaveFileStore;
namespace fs = std::filesystem;

// The longest play there is: every item owned and worn, every character a friend with a daily
// talk, every rival beaten, every place and task touched, every live stage claimed with invites.
PlayerData LongestPlay() {
    const auto db = Data::GameDatabase::LoadAll();
    PlayerData p;
    p.DisplayName = std::string(16, 'W');
    for (int a = 0; a < 12; ++a) p.Stats.emplace_back(static_cast<Data::Attribute>(a), 2000000000);
    const std::string when = "2027-01-03T20:35:34.1234567+00:00";
    for (const auto& item : db->Clothes().Items) {
        p.OwnedItems.push_back({item.Id, true, 1});
        p.Outfit.push_back(item.Id);
    }
    p.Skin = "skin_deep_brown";
    for (size_t i = 0; i < db->Characters().Size(); ++i) {
        const std::string& id = db->Characters().At(i)->Id;
        p.Friends.push_back({id, 10, 999999});
        p.DailyChatStates.push_back({id, when, 2, true});
    }
    for (size_t i = 0; i < db->Rivals().Size(); ++i) p.Rivals.push_back({db->Rivals().At(i)->Id, true});
    for (size_t i = 0; i < db->Locations().Size(); ++i) p.LocationStates.push_back({db->Locations().At(i)->Id, 7});
    for (size_t i = 0; i < db->Tasks().Size(); ++i) {
        const std::string& id = db->Tasks().At(i)->Id;
        p.ShortTasks.push_back({id, when});
        p.CompletedShortTasks.push_back({id, when});
        p.PendingRewards.push_back(id);
        p.PendingShortRewards.push_back(id);
    }
    p.CurrentTask = {db->Tasks().At(0)->Id, when};
    for (size_t i = 0; i < db->LiveLevels().size(); ++i) {
        Data::Serializables::ClaimedRewardStage stage;
        stage.RankStages = 5;
        stage.LastLike = 2000000000;
        for (size_t c = 0; c < db->Characters().Size(); ++c) stage.NPCUsedID.push_back(db->Characters().At(c)->Id);
        p.ClaimedLiveRewards.push_back(stage);
    }
    p.GameState = 27;
    p.LastScene = "HarlemApartment";
    return p;
}

TEST(SaveSizeTest, TheLimitIsAHundredTimesTheLongestPlay) {
    const auto settings = Data::SO::EncryptionSettingsSO::LoadAsset();
    const std::string json = LongestPlay().ToJson();
    const std::string file =
        settings.UseEncryption ? Utilities::SaveCipher::Encrypt(json, settings.EncryptionKey) : json;
    std::printf("longest play: %zu bytes on file (limit %zu)\n", file.size(), SaveFileStore::MaxFileBytes);
    EXPECT_GE(SaveFileStore::MaxFileBytes, 100 * file.size());
    EXPECT_LE(SaveFileStore::MaxFileBytes, 200 * file.size());

    // A record above the limit is not written over the save, which the next start could not read.
    const fs::path data = testing_support::FreshDir("store");
    SaveFileStore store(data, settings);
    store.Save("player", json);
    PlayerData huge;
    huge.OwnedItems.resize(SaveFileStore::MaxFileBytes / 20, {"shirt_coral_tank", true, 1});
    try {
        store.Save("player", huge.ToJson());
        ADD_FAILURE() << "saved a record the next start refuses";
    } catch (const SaveFileStore::Error& e) {
        EXPECT_NE(std::string(e.what()).find("bytes, far more than any save"), std::string::npos) << e.what();
    }
    EXPECT_EQ(store.Load("player"), json);
}

// What stands where the save should be, each with the player's backup beside it. The game starts
// from the backup, keeps what was in the way under a time-stamped name and saves again.
TEST(SaveSizeTest, AHugeFileOrAFolderInPlaceOfTheSaveIsKeptAsideAndTheBackupLoaded) {
    struct Case {
        const char* name;
        std::function<void(const fs::path&)> put;
        const char* told;  // in the report's line
    };
    const Case cases[] = {
        {"huge",
         [](const fs::path& f) {
             testing_support::WriteFile(f, "x");
             fs::resize_file(f, 93u << 20);
         },
         "97517568 bytes"},
        {"folder", [](const fs::path& f) { fs::create_directories(f / "inside"); }, "is not a file"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path data = testing_support::FreshDir(c.name);
        const fs::path file = data / "Saves" / "player.json";
        {
            SaveFileStore store(data, Data::SO::EncryptionSettingsSO::LoadAsset());
            PlayerData ava;
            ava.DisplayName = "Ava";
            ava.GameState = 12;
            store.Save("player", ava.ToJson());
            store.Save("player", ava.ToJson());  // now also the backup
        }
        fs::remove_all(file);
        c.put(file);

        engine::LogCapture log;
        testing_support::TestEngine eng({.dataDir = data});
        ASSERT_TRUE(game_run::BootTo(eng));
        EXPECT_EQ(game_run::Player().Data().DisplayName, "Ava");
        EXPECT_EQ(game_run::Player().Data().GameState, 12);
        EXPECT_TRUE(log.Contains(c.told));
        EXPECT_TRUE(log.Contains(file.string()));
        size_t kept = 0;
        for (const auto& entry : fs::directory_iterator(data / "Saves"))
            if (entry.path().extension() == ".corrupt") ++kept;
        EXPECT_EQ(kept, 1u);
        EXPECT_TRUE(game_run::Player().SaveData());
        EXPECT_EQ(game_run::SavedRecord(data).DisplayName, "Ava");
    }
}

}  // namespace
