/*
 * Exercises the store that writes save files, optionally enciphered, and recovers from damaged
 * ones. A save goes through a temporary file and turns the previous file into a backup; a
 * recovering load tries the main file, then the backup, and renames what it cannot read. The
 * fixture gives each test its own folder and a frozen clock, because the names of renamed files
 * carry the time. Log captures are created before the calls whose messages they check.
 */
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "game/core/data/serializables/PlayerData.h"
#include "game/core/services/SaveFileStore.h"
#include "game/core/utilities/SaveCipher.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;
using Tessarin::Corvantine::Core::Data::Serializables::PlayerData;
using Tessarin::Corvantine::Core::Data::SO::EncryptionSettingsSO;
using Tessarin::Corvantine::Core::Services::SaveFileStore;
using Tessarin::Corvantine::Core::Utilities::SaveCipher;

namespace {

// Sixteen bytes long, a length the store accepts; the test with a 19-byte key shows a refusal.
constexpr const char* Key = "CorvantineSave16";

class SaveFileStoreTest : public ::testing::Test {
protected:
    void SetUp() override {
        const char* env = std::getenv("CORVANTINE_TEST_TMP");
        const fs::path base = env ? fs::path(env) : fs::temp_directory_path();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Test name and process id together keep tests and parallel runs apart.
        root = base / (std::string("savefilestore-") + info->name() + "-" + std::to_string(::getpid()));
        // Clears what an aborted earlier run with the same process id may have left.
        fs::remove_all(root);
        fs::create_directories(root);
        // Freezing the time makes the stamp in the .corrupt names predictable: 20261226-062604.
        engine::WallClock::Set(engine::DateTime::FromCivil(2026, 12, 26, 6, 26, 4, 60));
    }
    void TearDown() override {
        // The clock is shared by the whole process, so it must be released for later tests.
        engine::WallClock::Reset();
        fs::remove_all(root);
    }

    static EncryptionSettingsSO Settings(bool encrypt = true, std::string key = Key) {
        EncryptionSettingsSO s;
        s.EncryptionKey = std::move(key);
        s.UseEncryption = encrypt;
        return s;
    }
    static std::string Read(const fs::path& p) {
        // Binary mode keeps the bytes exact. A file that cannot be opened reads as an empty
        // string, so a missing file shows up as a content mismatch and not as an exception.
        std::ifstream in(p, std::ios::binary);
        std::ostringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The temporary stream is closed at the end of the statement, so the text is on disk before
    // the next call.
    static void Write(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
    static PlayerData Named(const std::string& name) {
        PlayerData d;
        d.DisplayName = name;
        return d;
    }
    fs::path Saves() const { return root / "Saves"; }
    std::vector<std::string> Listing() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(Saves())) names.push_back(e.path().filename().string());
        // Directory iteration has no defined order, so the names are sorted before they are
        // compared with a fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }
    // Loads into `out`; the accept step parses the record like the player data service does.
    SaveFileStore::LoadReport Load(SaveFileStore& store, PlayerData& out) {
        return store.LoadWithRecovery("player", [&](const std::string& text, const std::string& file) {
            // A throw from here tells the store that the text is unusable. The assignment happens
            // after parsing succeeds, so a rejected file leaves `out` as it was.
            out = PlayerData::FromJsonText(text, file);
        });
    }

    fs::path root;
};

TEST_F(SaveFileStoreTest, SavesEncipheredWithABackupOfThePreviousFileAndNoTemporaryLeft) {
    SaveFileStore store(root, Settings());
    EXPECT_EQ(store.GetPath("player"), Saves() / "player.json");

    store.Save("player", Named("First").ToJson());
    EXPECT_EQ(Listing(), (std::vector<std::string>{"player.json"}));
    const std::string first = Read(Saves() / "player.json");
    EXPECT_EQ(SaveCipher::Decrypt(first, Key), Named("First").ToJson());

    store.Save("player", Named("Second").ToJson());
    EXPECT_EQ(Listing(), (std::vector<std::string>{"player.json", "player.json.bak"}));
    // The backup is the earlier file byte for byte, still enciphered.
    EXPECT_EQ(Read(Saves() / "player.json.bak"), first);
    EXPECT_EQ(store.Load("player"), Named("Second").ToJson());
}

TEST_F(SaveFileStoreTest, PlainFilesHoldTheJsonText) {
    SaveFileStore store(root, Settings(false));
    store.Save("player", Named("Ava").ToJson());
    EXPECT_EQ(Read(Saves() / "player.json"), Named("Ava").ToJson());
    PlayerData back;
    EXPECT_EQ(Load(store, back).Source, SaveFileStore::LoadSource::Main);
    EXPECT_EQ(back.DisplayName, "Ava");
}

// Switching encryption never reads one form as the other: a plain file is no ciphertext, and
// ciphertext read as plain text is no record.
TEST_F(SaveFileStoreTest, SwitchingEncryptionMakesTheOtherFormUnreadable) {
    SaveFileStore(root, Settings(false)).Save("player", Named("Plain").ToJson());
    EXPECT_THROW(SaveFileStore(root, Settings(true)).Load("player"), SaveFileStore::Error);

    // Without this the plain file from the first half would still be there when the enciphered one
    // is saved.
    fs::remove_all(Saves());
    SaveFileStore(root, Settings(true)).Save("player", Named("Sealed").ToJson());
    // With encryption off, Load returns whatever text the file holds without checking that it is
    // JSON. The wrong form is noticed when the record is parsed, which is why recovery needs an
    // accept step.
    const std::string asPlain = SaveFileStore(root, Settings(false)).Load("player");
    EXPECT_THROW(PlayerData::FromJsonText(asPlain, "player.json"), engine::AssetError);
}

TEST_F(SaveFileStoreTest, DeletedFolderIsMadeAgainWithoutABackup) {
    SaveFileStore store(root, Settings());
    store.Save("player", Named("A").ToJson());
    fs::remove_all(Saves());
    store.Save("player", Named("B").ToJson());
    // A backup is made from an existing main file; with the folder gone there was none.
    EXPECT_EQ(Listing(), (std::vector<std::string>{"player.json"}));
}

TEST_F(SaveFileStoreTest, NothingSavedIsANewGameWithoutComplaint) {
    SaveFileStore store(root, Settings());
    engine::LogCapture log;
    PlayerData out;
    const auto report = Load(store, out);
    // A recovering load reports a missing save through its result, while the plain Load below
    // throws NotFound for the same state.
    EXPECT_TRUE(report.FoundNothing());
    EXPECT_TRUE(log.Lines().empty());
    try {
        store.Load("player");
        FAIL();
    } catch (const SaveFileStore::NotFound& e) {
        EXPECT_EQ(std::string(e.what()), "Save file not found: " + (Saves() / "player.json").string());
    }
}

TEST_F(SaveFileStoreTest, UnreadableFileIsKeptAsideAndTheBackupUsed) {
    // The cases fail at different stages: Base64, decryption, JSON parsing and, for the wrong
    // member type, the record itself. That last one deciphers into valid JSON, so the accept step
    // alone can turn it down.
    const struct {
        const char* what;
        std::function<std::string(const std::string& good)> damage;
    } damages[] = {
        {"not Base64", [](const std::string&) { return std::string("{\"DisplayName\":\"plain\"}"); }},
        {"truncated", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
        {"another key",
         [](const std::string&) { return SaveCipher::Encrypt(Named("X").ToJson(), "AnotherKey16byte"); }},
        {"broken JSON", [](const std::string&) { return SaveCipher::Encrypt("{\"DisplayName\":", Key); }},
        {"wrong member type", [](const std::string&) { return SaveCipher::Encrypt("{\"Stats\":5}", Key); }},
        {"empty", [](const std::string&) { return std::string(); }},
    };
    for (const auto& d : damages) {
        SCOPED_TRACE(d.what);
        // The clock stands still, so a .corrupt file left from the previous case would take the
        // expected name and force a numbered one.
        fs::remove_all(Saves());
        SaveFileStore store(root, Settings());
        // Two saves are needed: the first becomes the backup that recovery should find.
        store.Save("player", Named("Old").ToJson());
        store.Save("player", Named("New").ToJson());
        const fs::path main = Saves() / "player.json";
        const std::string damaged = d.damage(Read(main));
        Write(main, damaged);

        engine::LogCapture log;
        PlayerData out;
        const auto report = Load(store, out);
        EXPECT_EQ(report.Source, SaveFileStore::LoadSource::Backup);
        EXPECT_EQ(out.DisplayName, "Old");
        const fs::path aside = Saves() / "player.json.20261226-062604.corrupt";
        ASSERT_EQ(report.MovedAside, std::vector<fs::path>{aside});
        EXPECT_EQ(Read(aside), damaged) << "the bad file is kept as it was";
        // Recovery reads the backup but does not copy it back, so no main file exists until the
        // next save.
        EXPECT_FALSE(fs::exists(main));
        EXPECT_TRUE(log.Contains(aside.string())) << "the log says where the file went";
        EXPECT_TRUE(log.Contains("player.json.bak"));

        // The next save writes a fresh file and keeps the good backup.
        store.Save("player", out.ToJson());
        // As the main file is gone, this save has nothing to turn into a backup, and the good one
        // is not overwritten.
        EXPECT_EQ(store.Load("player"), Named("Old").ToJson());
        EXPECT_EQ(SaveCipher::Decrypt(Read(Saves() / "player.json.bak"), Key), Named("Old").ToJson());
    }
}

TEST_F(SaveFileStoreTest, BothFilesUnreadableAreKeptAndReported) {
    SaveFileStore store(root, Settings());
    store.Save("player", Named("Old").ToJson());
    store.Save("player", Named("New").ToJson());
    Write(Saves() / "player.json", "garbage");
    Write(Saves() / "player.json.bak", "more garbage");
    // An earlier rescue with the same time stamp is not overwritten.
    Write(Saves() / "player.json.20261226-062604.corrupt", "older rescue");

    engine::LogCapture log;
    // A recognisable name shows that failed attempts do not touch the caller's record.
    PlayerData out = Named("untouched");
    const auto report = Load(store, out);
    EXPECT_EQ(report.Source, SaveFileStore::LoadSource::None);
    // Source is None here as it is when no file exists. FoundNothing tells the two apart, so a
    // caller should check it before treating the result as a new game.
    EXPECT_FALSE(report.FoundNothing());
    EXPECT_EQ(report.Problems.size(), 2u);
    EXPECT_EQ(out.DisplayName, "untouched");
    // The name of the older rescue is taken, so the new one gets -2. It sorts first because '-'
    // comes before '.' in ASCII.
    EXPECT_EQ(Listing(),
              (std::vector<std::string>{"player.json.20261226-062604-2.corrupt", "player.json.20261226-062604.corrupt",
                                        "player.json.bak.20261226-062604.corrupt"}));
    EXPECT_EQ(Read(Saves() / "player.json.20261226-062604.corrupt"), "older rescue");
    EXPECT_EQ(log.Count("No readable save file"), 1u);
}

TEST_F(SaveFileStoreTest, MissingFileWithABackupUsesTheBackup) {
    SaveFileStore store(root, Settings());
    store.Save("player", Named("Old").ToJson());
    store.Save("player", Named("New").ToJson());
    fs::remove(Saves() / "player.json");
    PlayerData out;
    // A missing main file does not count as nothing saved as long as a backup exists.
    EXPECT_EQ(Load(store, out).Source, SaveFileStore::LoadSource::Backup);
    EXPECT_EQ(out.DisplayName, "Old");
}

TEST_F(SaveFileStoreTest, KeyOfTheWrongLengthIsReportedOnceAndNothingIsWritten) {
    // A good file from before the settings were broken stays as it is.
    SaveFileStore(root, Settings()).Save("player", Named("Kept").ToJson());
    const std::string before = Read(Saves() / "player.json");

    const std::string badKey = "SecretKeyNineteen19";
    engine::LogCapture log;
    // The key is checked on construction, which does not throw; the problem is logged once and
    // kept in KeyError.
    SaveFileStore store(root, Settings(true, badKey));
    ASSERT_TRUE(store.KeyError().has_value());
    EXPECT_EQ(log.Count("19 bytes"), 1u);
    PlayerData out;
    // Six refused calls follow, and the log count below shows that none of them adds a line.
    for (int attempt = 0; attempt < 2; ++attempt) {
        EXPECT_THROW(store.Save("player", Named("Lost").ToJson()), SaveFileStore::Error);
        EXPECT_THROW(store.Load("player"), SaveFileStore::Error);
        EXPECT_THROW(Load(store, out), SaveFileStore::Error);
    }
    try {
        store.Save("player", "{}");
    } catch (const SaveFileStore::Error& e) {
        EXPECT_NE(std::string(e.what()).find("19 bytes"), std::string::npos);
    }
    EXPECT_EQ(log.Lines().size(), 1u) << "reported once";
    // The message may give the key's length but not its text.
    for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(badKey), std::string::npos);
    EXPECT_EQ(Listing(), (std::vector<std::string>{"player.json"}));
    // The refusal comes before any file is touched, so the save made with the good key is
    // unchanged and no backup appeared.
    EXPECT_EQ(Read(Saves() / "player.json"), before);

    // With encryption off the key does not matter.
    EXPECT_FALSE(SaveFileStore(root, Settings(false, badKey)).KeyError().has_value());
}

TEST_F(SaveFileStoreTest, FailedWriteKeepsThePreviousFileAndLeavesNoTemporary) {
    SaveFileStore store(root, Settings());
    store.Save("player", Named("Old").ToJson());
    store.Save("player", Named("Kept").ToJson());
    // Something in the way of the temporary file.
    fs::create_directories(Saves() / "player.json.tmp" / "blocker");
    try {
        store.Save("player", Named("Lost").ToJson());
        ADD_FAILURE() << "saved through a folder";
    } catch (const SaveFileStore::Error& e) {
        // The file in the way is named, not only the save it was for.
        EXPECT_NE(std::string(e.what()).find("player.json.tmp'"), std::string::npos) << e.what();
    }
    // The main file still holds the last good record because the new text never got past the
    // temporary file.
    EXPECT_EQ(store.Load("player"), Named("Kept").ToJson());
    fs::remove_all(Saves() / "player.json.tmp");

    // The file itself cannot be backed up: nothing is written at all.
    fs::remove(Saves() / "player.json");
    // Now the main path itself is a folder, so the step that fails is the one dealing with the
    // previous file.
    fs::create_directories(Saves() / "player.json" / "blocker");
    EXPECT_THROW(store.Save("player", Named("Lost").ToJson()), SaveFileStore::Error);
    for (const auto& name : Listing()) EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
}

TEST_F(SaveFileStoreTest, IdsStayInsideTheSaveFolder) {
    SaveFileStore store(root, Settings());
    // Both kinds of slash are refused on every platform. A bad id raises invalid_argument and not
    // the store's own Error, so handlers for failed saves do not catch it.
    for (const char* id : {"", "..", "../player", "a/b", "a\\b"})
        EXPECT_THROW(store.Save(id, "{}"), std::invalid_argument) << id;
    // This is where "../player" would have ended up, one level above Saves.
    EXPECT_FALSE(fs::exists(root / "player.json"));
}

TEST_F(SaveFileStoreTest, FileExtensionComesFromTheSettings) {
    EncryptionSettingsSO s = Settings();
    s.FileExtension = ".sav";
    SaveFileStore store(root, s);
    store.Save("player", "{}");
    // The extension replaces .json in the name, so changing the setting makes the store look for
    // different files.
    EXPECT_TRUE(fs::exists(Saves() / "player.sav"));
    EXPECT_TRUE(store.Exists("player"));
}

}  // namespace
