// What the platform offers the game: preferences, the data folder, links, resources, clocks.
#include "engine/core/Application.h"
#include "engine/core/DataFolderLock.h"
#include "engine/core/Json.h"
#include "engine/core/Prefs.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/WallClock.h"
#include "tests/support/Files.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using testing_support::FreshDir;
using testing_support::ReadFile;
using testing_support::WriteFile;

TEST(PrefsTest, ValuesSurviveAReloadAndTheFileIsReplacedWhole) {
    const auto dir = FreshDir("prefs");
    engine::Application::SetPersistentDataPath(dir);
    // Prefs is reached through static calls, so values from an earlier test may still be in
    // memory; Reload after the change of folder drops them.
    engine::Prefs::Reload();
    engine::Prefs::SetInt("TutorialFinished", 1);
    engine::Prefs::SetString("DailyBonusLastClaimGems", "638700000000000000");
    engine::Prefs::Save();
    EXPECT_FALSE(std::filesystem::exists(dir / "prefs.json.tmp"));
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetInt("TutorialFinished"), 1);
    EXPECT_EQ(engine::Prefs::GetString("DailyBonusLastClaimGems"), "638700000000000000");
    EXPECT_EQ(engine::Prefs::GetString("Missing", "0"), "0");
    EXPECT_EQ(engine::Prefs::GetInt("DailyBonusLastClaimGems", 7), 7);  // a text is not an integer
    engine::Prefs::DeleteKey("TutorialFinished");
    EXPECT_FALSE(engine::Prefs::HasKey("TutorialFinished"));
}

TEST(PrefsTest, AnUnreadableFileStartsEmptyWithAWarning) {
    const auto dir = FreshDir("prefs-bad");
    WriteFile(dir / "prefs.json", "{ not json");
    engine::Application::SetPersistentDataPath(dir);
    engine::LogCapture capture;
    engine::Prefs::Reload();
    EXPECT_FALSE(engine::Prefs::HasKey("anything"));
    EXPECT_TRUE(capture.Contains("Preferences unreadable"));
    engine::Prefs::SetInt("fresh", 1);
    engine::Prefs::Save();
    // A second unreadable file is kept beside the first, never over it.
    WriteFile(dir / "prefs.json", "[ also not");
    engine::Prefs::Reload();
    // The key fresh had been saved, but the file holding it was overwritten by the second bad
    // text. A failed read must also leave nothing of the old values in memory.
    EXPECT_FALSE(engine::Prefs::HasKey("fresh"));
    std::vector<std::string> kept;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".unreadable") kept.push_back(ReadFile(e.path()));
    // A directory is listed in no fixed order, so the texts are sorted before the comparison; '['
    // comes before '{' in ASCII.
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (std::vector<std::string>{"[ also not", "{ not json"}));
}

// The largest preferences a long play writes are two claim times; a file far above that is not
// read at all (a 57 MB one held the start for seconds), but kept aside as an unreadable one is.
TEST(PrefsTest, AFileFarAboveAnyRealOneIsKeptAsideUnread) {
    const auto dir = FreshDir("prefs-huge");
    engine::Application::SetPersistentDataPath(dir);
    engine::Prefs::Reload();
    engine::Prefs::SetString("DailyBonusLastClaimGems", "9223372036854775807");
    engine::Prefs::SetString("DailyBonusLastClaimCash", "9223372036854775807");
    engine::Prefs::Save();
    EXPECT_GE(engine::Prefs::MaxFileBytes, 100 * std::filesystem::file_size(dir / "prefs.json"));

    WriteFile(dir / "prefs.json", "{}");
    // Growing the file on disk spares the test from building the text: 57 << 20 is 57 * 1048576 =
    // 59768832, the byte count the warning must name.
    std::filesystem::resize_file(dir / "prefs.json", 57u << 20);
    engine::LogCapture capture;
    engine::Prefs::Reload();
    // The key was in memory until this Reload, so refusing the file must still empty the store.
    EXPECT_FALSE(engine::Prefs::HasKey("DailyBonusLastClaimGems"));
    EXPECT_TRUE(capture.Contains("59768832 bytes"));
    EXPECT_TRUE(capture.Contains((dir / "prefs.json").string()));
    size_t kept = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir))
        if (e.path().extension() == ".unreadable") ++kept;
    EXPECT_EQ(kept, 1u);
}

// What a start would set aside unread is never written: the file on disk stays as it was.
TEST(PrefsTest, PreferencesAboveTheReadLimitAreNotWrittenOverTheFile) {
    const auto dir = FreshDir("prefs-grow");
    engine::Application::SetPersistentDataPath(dir);
    engine::Prefs::Reload();
    engine::Prefs::SetString("DailyBonusLastClaimGems", "1");
    engine::Prefs::Save();
    // The value alone is as long as the limit, so with its key, quotes and the other entry the
    // file is bound to exceed it.
    engine::Prefs::SetString("Grown", std::string(engine::Prefs::MaxFileBytes, 'x'));
    engine::LogCapture capture;
    engine::Prefs::Save();
    EXPECT_TRUE(capture.Contains("Preferences not saved"));
    engine::Prefs::Reload();
    EXPECT_EQ(engine::Prefs::GetString("DailyBonusLastClaimGems"), "1");
    EXPECT_FALSE(engine::Prefs::HasKey("Grown"));
}

TEST(PrefsTest, ValuesOfTheWrongKindOrRangeTakeTheDefaultWithAWarning) {
    const auto dir = FreshDir("prefs-range");
    // Low is one below the smallest int, Big is 2^32, which a cast to int would turn into 0, and
    // 1e39 is above the largest float, about 3.4e38.
    WriteFile(dir / "prefs.json",
              R"({"Huge": 9223372036854775807, "Low": -2147483649, "Big": 4294967296, "Float": 1e39,)"
              R"( "Text": 5, "Name": "Ava", "Ok": -7, "Half": 0.5})");
    engine::Application::SetPersistentDataPath(dir);
    engine::Prefs::Reload();
    // The capture opens after Reload, so the warnings looked for below come from the getters and
    // not from reading the file.
    engine::LogCapture log;
    struct Case {
        const char* key;
        int asInt;
    };
    // The default 3 appears in none of the values, so getting 3 proves that the default was taken.
    for (const Case& c : {Case{"Huge", 3}, Case{"Low", 3}, Case{"Big", 3}, Case{"Name", 3}, Case{"Ok", -7}})
        EXPECT_EQ(engine::Prefs::GetInt(c.key, 3), c.asInt) << c.key;
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("Float", 1.5f), 1.5f);
    EXPECT_FLOAT_EQ(engine::Prefs::GetFloat("Half", 1.5f), 0.5f);
    EXPECT_EQ(engine::Prefs::GetString("Text", "none"), "none");
    EXPECT_EQ(engine::Prefs::GetString("Name"), "Ava");
    EXPECT_EQ(engine::Prefs::GetInt("Missing", 9), 9);
    for (const char* key : {"'Huge'", "'Low'", "'Big'", "'Name'", "'Float'", "'Text'"})
        EXPECT_TRUE(log.Contains(key)) << key;
    // A missing key takes its default silently; a key that is there with an unusable value is
    // reported.
    EXPECT_FALSE(log.Contains("'Missing'"));
    EXPECT_FALSE(log.Contains("'Ok'"));
}

TEST(ApplicationTest, OnlyWebLinksAreOpenedAndTheLinkIsKept) {
    // With the opener off, OpenURL still judges and remembers the link, so the test needs no
    // browser.
    engine::Application::SetOpenerEnabled(false);
    EXPECT_TRUE(engine::Application::OpenURL("https://example.com/apps/5"));
    EXPECT_EQ(engine::Application::LastOpenedURL(), "https://example.com/apps/5");
    for (const char* bad : {"file:///etc/passwd", "javascript:alert(1)", "; rm -rf /", ""})
        EXPECT_FALSE(engine::Application::OpenURL(bad)) << bad;
    EXPECT_EQ(engine::Application::LastOpenedURL(), "https://example.com/apps/5");
}

TEST(DataFolderLockTest, OneHolderAtATimeAndTheLockEndsWithIt) {
    const auto dir = FreshDir("locked");
    std::string why;
    auto first = engine::DataFolderLock::TryAcquire(dir, why);
    ASSERT_TRUE(first) << why;
    // This attempt comes from the same process as the first, so the lock must also keep out a
    // second holder within one process.
    EXPECT_FALSE(engine::DataFolderLock::TryAcquire(dir, why));
    EXPECT_NE(why.find("another copy of the game is using the data folder " + dir.string()), std::string::npos) << why;
    // Destroying the holder frees the folder, so a lock lasts as long as the object TryAcquire
    // returned.
    first.reset();
    EXPECT_TRUE(engine::DataFolderLock::TryAcquire(dir, why)) << why;
}

struct Sample {
    int Count = 0;
    std::string Label;
    // The test never calls this itself: Load<Sample> reaches it, and the read of Count in it is
    // where WrongType.json fails. Label falls back to an empty text, as Good.json has none.
    static Sample FromJson(const engine::JsonReader& r) {
        return {r.Get<int>("Count"), r.Get<std::string>("Label", "")};
    }
};

TEST(ResourcesTest, LoadsOnceAndNamesTheFileAndFieldOfABadAsset) {
    const auto root = FreshDir("assets");
    const auto previous = engine::Resources::Root();
    // The root is shared by the whole process, so the old one is kept and put back at the end for
    // the tests that follow.
    engine::Resources::SetRoot(root);
    WriteFile(root / "kinds" / "Good.json", R"({"Count": 3})");
    WriteFile(root / "kinds" / "WrongType.json", R"({"Count": "three"})");
    WriteFile(root / "kinds" / "Broken.json", R"({"Count": )");
    WriteFile(root / "kinds" / "List.json", R"([{"Count": 3}])");
    auto a = engine::Resources::Load<Sample>("kinds/Good");
    EXPECT_EQ(a->Count, 3);
    // Sample has no operator==, so this compares the two pointers: the second Load hands out the
    // object already made.
    EXPECT_EQ(a, engine::Resources::Load<Sample>("kinds/Good"));
    struct Case {
        const char* path;
        const char* fragment;
    };
    for (const Case& c : {Case{"kinds/WrongType", "kinds/WrongType.json: Count: expected a whole number"},
                          Case{"kinds/Broken", "kinds/Broken.json"}, Case{"kinds/Missing", "kinds/Missing.json"},
                          Case{"kinds/List", "kinds/List.json: (root): expected an object"}}) {
        try {
            engine::Resources::Load<Sample>(c.path);
            ADD_FAILURE() << c.path << " loaded";
        } catch (const engine::AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.fragment), std::string::npos) << e.what();
        }
    }
    engine::Resources::SetRoot(previous);
}

TEST(JsonReaderTest, TheTreeKeepsTheWrittenOrderAndTheLastOfARepeatedKey) {
    // Forty members share thirty names, so k0 to k9 come twice: k0 is first 0 and later 30, and 30
    // must win.
    std::string many = "{";
    for (int i = 0; i < 40; ++i)
        many += "\"k" + std::to_string(i % 30) + "\": " + std::to_string(i) + (i < 39 ? "," : "}");
    // Json::parse serves as the yardstick; comparing the dumped text also catches keys that come
    // out in a different order.
    for (const std::string& text :
         {std::string(R"({"b": 1, "a": [true, null, {"z": 2, "y": "t"}], "b": 3, "c": 1.5})"), many})
        EXPECT_EQ(engine::ParseJson(text, "x.json").dump(), engine::Json::parse(text).dump()) << text;
}

TEST(JsonReaderTest, NumbersTheFieldCannotHoldAreErrors) {
    const engine::Json doc =
        engine::ParseJson(R"({"Volume": 1e39, "Count": 4294967296, "Small": -3, "Ok": 0.5})", "x.json");
    const engine::JsonReader r(doc, "x.json");
    // 1e39 is too large for a float but fits a double, so the same field is an error or a value
    // depending on the type asked for.
    EXPECT_THROW(r.Get<float>("Volume"), engine::AssetError);
    EXPECT_DOUBLE_EQ(r.Get<double>("Volume"), 1e39);
    EXPECT_THROW(r.Get<int32_t>("Count"), engine::AssetError);
    EXPECT_EQ(r.Get<int64_t>("Count"), 4294967296LL);
    // -3 forced into 32 unsigned bits would read as 4294967293.
    EXPECT_THROW(r.Get<uint32_t>("Small"), engine::AssetError);
    EXPECT_FLOAT_EQ(r.Get<float>("Ok"), 0.5f);
}

TEST(JsonReaderTest, HostileTextIsAnAssetErrorNamingTheFile) {
    struct Case {
        const char* name;
        std::string text;
        const char* fragment;
    };
    // The two deep texts are never closed either, yet the message must be about depth: the limit
    // has to stop the reader before the end of the text is reached. 1e400 is beyond the largest
    // double, about 1.8e308.
    const Case cases[] = {
        {"deep list", std::string(100000, '['), "nested deeper than"},
        {"deep object",
         [] {
             std::string t;
             for (int i = 0; i < 100000; ++i) t += "{\"a\":";
             return t;
         }(),
         "nested deeper than"},
        {"beyond a double", R"({"Volume": 1e400})", "not readable JSON"},
        {"syntax", R"({"DisplayName": "Secret Name)", "not valid JSON"},
    };
    for (const Case& c : cases) {
        try {
            engine::ParseJson(c.text, "dir/x.json");
            ADD_FAILURE() << c.name << " parsed";
        } catch (const engine::AssetError& e) {
            const std::string what = e.what();
            // rfind with start 0 can match only at the very beginning, so this tests a prefix.
            EXPECT_EQ(what.rfind("dir/x.json: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.fragment), std::string::npos) << what;
            EXPECT_EQ(what.find("Secret"), std::string::npos) << "the text read is echoed: " << what;
            EXPECT_LT(what.size(), 400u);
        }
    }
    // Brackets inside texts are not nesting, and a document at the limit still reads.
    EXPECT_NO_THROW(engine::ParseJson(R"({"a": ")" + std::string(100000, '[') + R"(", "b": ["\"]]"]})", "texts.json"));
    std::string atLimit = std::string(engine::MaxJsonDepth, '[') + std::string(engine::MaxJsonDepth, ']');
    EXPECT_NO_THROW(engine::ParseJson(atLimit, "limit.json"));
}

TEST(WallClockTest, CivilDatesRoundTripAndIntervalsIgnoreTheOffset) {
    const auto t = engine::DateTime::FromCivil(2024, 2, 29, 23, 59, 58, 120, 1234567);
    int y, mo, d, h, mi, s;
    int64_t sub;
    t.ToCivil(y, mo, d, h, mi, s, sub);
    EXPECT_EQ((std::vector<int>{y, mo, d, h, mi, s}), (std::vector<int>{2024, 2, 29, 23, 59, 58}));
    EXPECT_EQ(sub, 1234567);
    // The same UTC ticks with another offset are the same moment, so the difference must be 0.
    const auto sameInstantElsewhere = engine::DateTime::FromUtcTicks(t.UtcTicks(), -300);
    EXPECT_DOUBLE_EQ(sameInstantElsewhere.SecondsSince(t), 0.0);
    engine::WallClock::Set(t);
    engine::WallClock::Advance(2.5);
    // An exact 2.5 also shows that the set clock stands still between calls.
    EXPECT_DOUBLE_EQ(engine::WallClock::Now().SecondsSince(t), 2.5);
    // The clock is shared by the whole process; without Reset later tests would run on the set
    // time.
    engine::WallClock::Reset();
    EXPECT_FALSE(engine::WallClock::IsFake());
}

TEST(RandomTest, TheSameSeedGivesTheSameSequence) {
    engine::Random a(42), b(42);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(a.Range(0, 100), b.Range(0, 100));
        const float f = a.Range(1.0f, 2.0f);
        // Compared exactly, not within a tolerance. Both generators must be drawn from in step,
        // since each draw moves one on.
        EXPECT_EQ(f, b.Range(1.0f, 2.0f));
        EXPECT_GE(f, 1.0f);
        EXPECT_LE(f, 2.0f);
    }
    EXPECT_EQ(a.Range(5, 5), 5);  // an empty range gives its start
}

}  // namespace
