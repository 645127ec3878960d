// The save store service: the authored settings, its argument and missing-file errors, and
// settings it cannot use (reported once at start; every save and load then fails, writing nothing).
#include "engine/core/Resources.h"
#include "engine/render/RichText.h"
#include "game/core/services/SaveNotice.h"
#include "game/core/utilities/SaveCipher.h"
#include "tests/game/services/PlayerServicesFixture.h"
#include "tests/support/Files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>

#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace {

namespace fs = std::filesystem;
using namespace player_services_test;
using Core::Data::Serializables::PlayerData;
using Core::Data::SO::EncryptionSettingsSO;
using Core::Services::DataState;
using Core::Services::SaveFileStore;
using Core::Utilities::SaveCipher;

using testing_support::ReadFile;
using testing_support::WriteFile;
// A missing folder gives an empty list instead of an exception, so "nothing was written" can be
// checked whether or not the folder was ever made. Sorting makes two listings comparable.
std::vector<std::string> Listing(const fs::path& dir) {
    std::vector<std::string> names;
    if (fs::exists(dir))
        for (const auto& e : fs::directory_iterator(dir)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Only the save store, so a test can point the asset folder elsewhere.
class SaveStoreOnly : public ::testing::Test {
protected:
    testing_support::TestEngine eng;
    SaveLoadSystem* save = nullptr;

    // Without an argument the service is left to load the authored settings itself, from whatever
    // asset folder is set at that moment. With one, the given settings are used.
    void Start(std::optional<EncryptionSettingsSO> settings = std::nullopt) {
        eng->Scenes().Register("Store", [&, settings](engine::Scene& scene) {
            engine::GameObject& root = scene.CreateObject("App");
            auto& app = root.AddComponent<TestApp>();
            save = &scene.CreateObject("SaveLoadSystem", &root).AddComponent<SaveLoadSystem>();
            save->encryptionSettings = settings;
            app.services = {save};
        });
        eng->Scenes().LoadNow("Store");
        // The service is expected to become ready even when its settings are unusable. The problem
        // is then found through Problem() and not through a start that never ends.
        ASSERT_TRUE(eng.Until([&] { return save->IsReady(); }));
    }
    fs::path Saves() const { return eng.DataDir() / "Saves"; }
};

TEST_F(SaveStoreOnly, UsesTheAuthoredSettingsUnderTheDataFolder) {
    engine::LogCapture log;
    Start();
    EXPECT_TRUE(log.Contains("start save load service"));
    EXPECT_FALSE(save->Problem());
    EXPECT_EQ(save->GetPath("player"), Saves() / "player.json");

    PlayerData record;
    record.DisplayName = "Ava";
    record.GameState = 4;
    save->Save("player", record);
    const std::string key = EncryptionSettingsSO::LoadAsset().EncryptionKey;
    // Deciphered here with a key read separately from the asset. A round trip through the service
    // alone would also pass with a wrong key, as long as it used the same one both ways.
    EXPECT_EQ(SaveCipher::Decrypt(ReadFile(Saves() / "player.json"), key), record.ToJson());
    EXPECT_EQ(save->Load<PlayerData>("player").ToJson(), record.ToJson());
    EXPECT_EQ(save->DecryptData(save->EncryptData("hello")), "hello");
}

TEST_F(SaveStoreOnly, ANullRecordOrAMissingFileIsAClearError) {
    Start();
    // The pointer has a type so that the call picks the Save that takes a record pointer.
    const PlayerData* none = nullptr;
    try {
        save->Save("player", none);
        FAIL() << "saved nothing";
    } catch (const std::invalid_argument& e) {
        // The message is just the name of the argument, so the text is compared as a whole.
        EXPECT_STREQ(e.what(), "data");
    }
    // The null is refused before the store creates or opens a file.
    EXPECT_EQ(Listing(Saves()), std::vector<std::string>{});
    try {
        save->Load<PlayerData>("player");
        FAIL() << "loaded a missing file";
    } catch (const SaveFileStore::NotFound& e) {
        EXPECT_EQ(std::string(e.what()), "Save file not found: " + (Saves() / "player.json").string());
    }
}

// Settings texts around the key: broken JSON, a number beyond a double, a list for the object.
class UnreadableSettingsTest : public SaveStoreOnly,
                               public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(UnreadableSettingsTest, AreReportedOnceWithoutTheKeyAndNothingIsSaved) {
    const fs::path assets = testing_support::FreshDir("assets");
    // It is 32 characters long, a valid AES size, so the key is not what makes these settings
    // unusable. Its wording is unlike any ordinary log text, so a search finds it wherever it is
    // printed.
    const std::string secret = "TopSecretKeyThatMustNeverShow!!!";
    // The parameter supplies the text on both sides of the key. With "{" and "Rounds" the file is
    // an object whose key member is fine and whose next number cannot be held.
    WriteFile(assets / "settings" / "EncryptionSettings.json",
              GetParam().first + std::string("\"EncryptionKey\": \"") + secret + "\", " + GetParam().second);
    engine::LogCapture log;
    {
        // The asset folder is one setting for the whole process. The guard notes the old one
        // before it is changed and puts it back at the end of the block, however the block is
        // left, so later tests find their assets.
        struct RootGuard {
            fs::path previous = engine::Resources::Root();
            ~RootGuard() { engine::Resources::SetRoot(previous); }
        } guard;
        engine::Resources::SetRoot(assets);
        Start();
    }

    ASSERT_TRUE(save->Problem());
    EXPECT_EQ(log.Count("encryption settings are unreadable"), 1u);
    EXPECT_TRUE(log.Contains("EncryptionSettings.json"));
    PlayerData record;
    EXPECT_THROW(save->Save("player", record), SaveFileStore::Error);
    EXPECT_THROW(save->Load<PlayerData>("player"), SaveFileStore::Error);
    // Still one after a failed save and a failed load: both throw, but neither reports the
    // settings again.
    EXPECT_EQ(log.Count("encryption settings are unreadable"), 1u);
    EXPECT_EQ(Listing(Saves()), std::vector<std::string>{});
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(secret), std::string::npos) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Texts, UnreadableSettingsTest,
                         ::testing::Values(std::pair{"{", "\"UseEncryption\": tru}"},
                                           std::pair{"{", "\"Rounds\": 1e400}"},
                                           std::pair{"[{", "\"UseEncryption\": false}]"}));

// A key whose UTF-8 bytes are no AES size, with the player's save already on disk.
class WrongKeyTest : public PlayerServicesFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(WrongKeyTest, IsReportedOnceAtStartAndNoSaveOrLoadTouchesTheFiles) {
    const std::string key = GetParam();
    WriteFile(SavesDir() / "player.json", "the previous save");
    engine::LogCapture log;
    StartServices([&](SaveLoadSystem& save, PlayerDataManager&) {
        EncryptionSettingsSO settings;
        settings.EncryptionKey = key;
        save.encryptionSettings = settings;
    });
    const std::string reason = *SaveCipher::KeyProblem(key);
    EXPECT_EQ(log.Count(reason), 1u);
    // Start-up went on with a game in memory.
    EXPECT_TRUE(Player().IsReady());
    EXPECT_EQ(Player().State(), DataState::New);

    Player().Data().DisplayName = "Ava";
    EXPECT_FALSE(Player().SaveData()) << "saved with an unusable key";
    ASSERT_TRUE(Player().SaveProblem());
    EXPECT_NE(Player().SaveProblem()->find(reason), std::string::npos) << *Player().SaveProblem();
    EXPECT_EQ(Player().State(), DataState::New);
    EXPECT_THROW(s.saveLoad->Load<PlayerData>("player"), SaveFileStore::Error);
    EXPECT_EQ(Listing(SavesDir()), std::vector<std::string>{"player.json"});
    EXPECT_EQ(ReadFile(SavesDir() / "player.json"), "the previous save");
    // Once at start, once for the save that could not be made.
    EXPECT_EQ(log.Count(reason), 2u);
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(key), std::string::npos) << line.text;
}

INSTANTIATE_TEST_SUITE_P(Keys, WrongKeyTest,
                         ::testing::Values("nineteen-characters",  // the length of the settings' own default
                                           "\xC3\x80"
                                           "bcdefghijklmnoP"),  // 16 characters, 17 bytes
                         [](const auto& info) { return info.index == 0 ? std::string("TooShort") : "MultiByte"; });

}  // namespace

// A save that is there but cannot be read (no permission, too many open files, an I/O error) is
// not damage: nothing is renamed, nothing is saved over it, and the cause is named once.
TEST(SaveFileReadFailureTest, AFileThatCannotBeReadIsLeftAloneAndNotSavedOver) {
#if defined(__SANITIZE_ADDRESS__)
    // The sanitizers' own checks need file descriptors while the test has taken them all away.
    GTEST_SKIP() << "runs without sanitizers";
#endif
    const fs::path data = testing_support::FreshDir("data");
    EncryptionSettingsSO settings;
    // Without encryption the files are plain JSON, so a failed load cannot come from a key or from
    // deciphering.
    settings.UseEncryption = false;
    SaveFileStore store(data, settings);
    WriteFile(store.GetPath("player"), R"({"DisplayName":"Ava"})");
    // A readable older backup is there as well, so the test would notice if the store fell back to
    // it and later saved over the newer file.
    WriteFile(SaveFileStore::BackupPath(store.GetPath("player")), R"({"DisplayName":"Older"})");
    const auto before = Listing(data / "Saves");

    engine::LogCapture log;
    bool accepted = false;
    // Declared outside the block, so it can be examined once files can be opened again.
    SaveFileStore::LoadReport report;
    {
        // Every descriptor from the lowest free one up is refused: "too many open files".
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
        // dup returns the lowest free number, which is the one the next open would get. It is
        // closed again at once and serves only as a measure.
        const int lowestFree = ::dup(0);
        ASSERT_GE(lowestFree, 0);
        ::close(lowestFree);
        rlimit tight = saved;
        // The limit is one above the highest number allowed. With 0 to 4 in use, the lowest free
        // number is 5, and a limit of 5 refuses every new file while the open ones keep working.
        // Only the soft limit is lowered, so the process may raise it again.
        tight.rlim_cur = static_cast<rlim_t>(lowestFree);
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
        report = store.LoadWithRecovery("player", [&](const std::string&, const std::string&) { accepted = true; });
        // Put back before the checks, which need to open files themselves.
        setrlimit(RLIMIT_NOFILE, &saved);
    }
    EXPECT_FALSE(accepted);
    EXPECT_EQ(report.Source, SaveFileStore::LoadSource::None);
    ASSERT_TRUE(report.ReadFailure);
    EXPECT_NE(report.ReadFailure->find("player.json"), std::string::npos) << *report.ReadFailure;
    // The system's own text for the error must be in the report, so the reader learns that the
    // cause was open files and not a damaged save.
    EXPECT_NE(report.ReadFailure->find(std::strerror(EMFILE)), std::string::npos) << *report.ReadFailure;
    EXPECT_TRUE(report.MovedAside.empty());
    EXPECT_EQ(log.Count("cannot be read"), 1u);
    EXPECT_TRUE(log.Contains((data / "Saves").string()));

    // Files can be opened again by now, so this refusal comes from the store remembering the
    // failed read. Saving here would replace a good record that was merely out of reach for a
    // moment.
    EXPECT_THROW(store.Save("player", R"({"DisplayName":"New game"})"), SaveFileStore::Error);
    EXPECT_EQ(Listing(data / "Saves"), before);
    EXPECT_EQ(ReadFile(store.GetPath("player")), R"({"DisplayName":"Ava"})");
}

namespace {

// In a run whose save file could not be read every save is refused; the player is told that,
// with the cause, rather than that the disk failed.
TEST_F(PlayerServicesFixture, ARunThatCouldNotReadTheSaveTellsThePlayerWhyNothingIsSaved) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "runs without sanitizers";
#endif
    auto* notice = &eng->Scenes().PersistentScene().CreateObject("Notice").AddComponent<Core::Services::SaveNotice>();
    auto& card = eng->Scenes().PersistentScene().CreateObject("Card");
    auto& text = card.AddComponent<engine::ui::Text>();
    notice->panel = &card;
    notice->label = &text;
    StartServices([&](SaveLoadSystem&, PlayerDataManager& p) { p.saveNotice = notice; });
    ASSERT_TRUE(Player().SaveData());
    {
        rlimit saved{};
        ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
        const int lowestFree = ::dup(0);
        ASSERT_GE(lowestFree, 0);
        ::close(lowestFree);
        rlimit tight = saved;
        tight.rlim_cur = static_cast<rlim_t>(lowestFree);
        ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &tight), 0);
        PlayerData ignored;
        s.saveLoad->LoadWithRecovery("player", ignored);
        setrlimit(RLIMIT_NOFILE, &saved);
    }
    EXPECT_FALSE(Player().SaveData());
    ASSERT_TRUE(Player().SaveProblem());
    EXPECT_NE(Player().SaveProblem()->find(std::strerror(EMFILE)), std::string::npos) << *Player().SaveProblem();
    EXPECT_TRUE(notice->Showing());
    EXPECT_EQ(text.text,
              engine::render::RichText::Escape(Core::Services::SaveNotice::Text(*Player().SaveProblem(), true)));
    EXPECT_NE(text.text.find("could not be read when the game started"), std::string::npos);
}

}  // namespace
