/*
 * Fixes the text format of the player record and the way a new game derives its record from the
 * authored one. A fresh record and a fully filled one go out through ToJson and back through
 * FromJsonText, with the JSON tree as the reference for the direct writer. Reading forgives
 * absent, null and unknown members but rejects wrong types with the file and field path. The
 * DefaultPlayerData tests reuse the filled record to show which members are reset and that the
 * copy shares nothing with the asset.
 */
#include "game/core/data/AttributeEffect.h"
#include "game/core/data/serializables/PlayerData.h"
#include "game/core/data/so/DefaultPlayerData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

using namespace Tessarin::Corvantine::Core::Data;
using Serializables::ActiveTask;
using Serializables::PlayerData;
using SO::DefaultPlayerData;

namespace {

// Expected text of a default record, with its member order and no blanks. It also serves as the
// result of reading an empty object, so a new member or changed default has to be entered here.
constexpr const char* FreshRecord =
    R"({"DisplayName":"","Stats":[],"OwnedItems":[],"Outfit":[],"HairColor":{"r":0.0,"g":0.0,"b":0.0,"a":0.0},)"
    R"("Skin":"","CurrentCityIndex":0,"CurrentCitySubIndex":0,"CurrentTask":{"Id":"","StartingTime":""},)"
    R"("ShortTasks":[],"CompletedShortTasks":[],"Friends":[],"Rivals":[],"GameState":0,"LocationStates":[],)"
    R"("LastScene":"","DailyChatStates":[],"PendingRewards":[],"PendingShortRewards":[],"ClaimedLiveRewards":[],)"
    R"("LastIndexStage":0,"BgmVolume":1.0,"SfxVolume":1.0,"Vibrate":true,"GrantedPurchases":[]})";

// Gives each member listed in FreshRecord a value other than its default, so one that is lost in
// writing or reading shows up in the round trip. A new member belongs here too.
PlayerData FilledRecord() {
    PlayerData d;
    // Holds a two-byte UTF-8 letter, one blank and quotes that need escaping. The round-trip test
    // counts on that single blank, so other text added to this record must contain none.
    d.DisplayName = "Zo\xc3\xab \"Z\"";
    // The percentage effect is stored as a plain value, so its ValueType is lost and Beauty 12
    // remains.
    d.Stats = {AttributeValue(Attribute::Level, 3), AttributeEffect(Attribute::Beauty, ValueType::Percentage, 12)};
    d.OwnedItems = {{"top_tee_white", false, 2}};
    d.Outfit = {"top_tee_white", "hair_bob"};
    d.HairColor = {0.1f, 0.3f, 0.7f, 1.0f};
    d.Skin = "skin_2";
    d.CurrentCityIndex = 1;
    d.CurrentCitySubIndex = 2;
    d.CurrentTask = ActiveTask("task_coffee", "2026-12-26T06:26:04.1234567+01:00");
    d.ShortTasks = {ActiveTask("short_a", "2026-12-26T07:00:00.0000000+01:00")};
    d.CompletedShortTasks = {ActiveTask("short_b", "2026-12-25T07:00:00.0000000+01:00")};
    d.Friends = {{"npc_mia", -1, 0}, {"npc_leo", 2, 17}};
    d.Rivals = {{"rival_kat", true}};
    d.GameState = 17;
    d.LocationStates = {{"loc_cafe", 3}};
    d.LastScene = "HarlemApartment";
    d.DailyChatStates = {{"npc_mia", "2026-12-26T08:00:00.0000000+01:00", 2, true}};
    d.PendingRewards = {"task_coffee"};
    d.PendingShortRewards = {"short_a", "short_b"};
    // The second claim is all zeros with an empty list, so an empty inner list is written and read
    // as well.
    d.ClaimedLiveRewards = {{3, 1234, {"npc_mia", "npc_leo"}}, {0, 0, {}}};
    d.LastIndexStage = 1;
    d.BgmVolume = 0.3f;
    d.SfxVolume = 0.55f;
    d.Vibrate = false;
    d.GrantedPurchases = {"LOCAL-20261226T080000-1a2b3c4d", "LOCAL-20261226T090000-5e6f7a8b"};
    return d;
}

TEST(PlayerData, FreshRecordIsPinned) {
    const PlayerData d;
    EXPECT_FALSE(d.HasActiveTask());
    EXPECT_EQ(d.ToJson(), FreshRecord);
}

TEST(PlayerData, TheWrittenTextIsTheTreeDumpedByteForByte) {
    // The save is written straight out; the record's tree dumped by the library is the format.
    PlayerData d = FilledRecord();
    const auto tree = [](const PlayerData& r) {
        // An indent of -1 gives compact text, false leaves non-ASCII characters unescaped, and
        // replace puts U+FFFD in place of bad UTF-8 where the library would otherwise throw.
        return r.ToJsonValue().dump(-1, ' ', false, engine::Json::error_handler_t::replace);
    };
    EXPECT_EQ(d.ToJson(), tree(d));
    // The names cover escaped control characters, a backslash, invalid bytes, a lead byte cut off
    // at the end, a valid three-byte character and the empty string.
    for (const char* name :
         {"tab\there", "line\nbreak\x01\x7f", "back\\slash", "bad \xff\xfe utf-8 \xc3", "\xe2\x82\xac euro", ""}) {
        d.DisplayName = name;
        // The same text goes into a list as well, so strings inside arrays are compared along with
        // plain members.
        d.Outfit = {name};
        EXPECT_EQ(d.ToJson(), tree(d)) << name;
    }
    // Negative zero, very small and very large values are where a hand-written float format is
    // most likely to differ from the library's.
    for (const float f : {0.0f, -0.0f, 1e-7f, 123456789.0f, 3.4e38f, -2.5f, 0.1f}) {
        d.BgmVolume = f;
        d.HairColor.g = f;
        EXPECT_EQ(d.ToJson(), tree(d)) << f;
    }
    d.GameState = std::numeric_limits<int32_t>::min();
    d.Friends = {{"x", std::numeric_limits<int32_t>::max(), -1}};
    EXPECT_EQ(d.ToJson(), tree(d));
}

TEST(PlayerData, FilledRecordRoundTrips) {
    const PlayerData d = FilledRecord();
    const std::string text = d.ToJson();
    EXPECT_EQ(std::count(text.begin(), text.end(), ' '), 1) << "only the blank inside the name";
    EXPECT_EQ(text.find_first_of("\n\t\r"), std::string::npos);
    const PlayerData back = PlayerData::FromJsonText(text, "player.json");
    // Comparing the text again covers all the written members at once; the checks below look at
    // single values that matter by themselves.
    EXPECT_EQ(back.ToJson(), text);
    EXPECT_EQ(back.BgmVolume, 0.3f);
    EXPECT_EQ(back.HairColor, d.HairColor);
    EXPECT_TRUE(back.HasActiveTask());
    ASSERT_EQ(back.Friends.size(), 2u);
    EXPECT_EQ(back.Friends[0].Level, -1);
    EXPECT_TRUE(back.HasGrantedPurchase("LOCAL-20261226T090000-5e6f7a8b"));
    EXPECT_FALSE(back.HasGrantedPurchase("LOCAL-1"));
    // Floats are written short, and a stat entry never stores a ValueType.
    EXPECT_NE(text.find(R"("BgmVolume":0.3,)"), std::string::npos) << text;
    EXPECT_NE(text.find(R"("Stats":[{"Type":7,"Value":3},{"Type":1,"Value":12}])"), std::string::npos) << text;
}

TEST(PlayerData, EmptyTaskIdIsNoTaskAndStaysAnObject) {
    PlayerData d;
    d.CurrentTask.StartingTime = "2026-12-26T06:26:04.1234567+01:00";
    // A start time alone does not make a task active; the Id decides.
    EXPECT_FALSE(d.HasActiveTask());
    // An empty task is written as an object with two empty strings, and reading that gives the
    // same empty task back.
    const PlayerData back = PlayerData::FromJsonText(PlayerData().ToJson(), "player.json");
    EXPECT_TRUE(back.CurrentTask.Id.empty());
    EXPECT_TRUE(back.CurrentTask.StartingTime.empty());
}

TEST(PlayerData, ReadsToleratingMissingUnknownAndNullMembers) {
    // A file written before most fields existed, with a member this build does not know.
    const PlayerData d = PlayerData::FromJsonText(
        R"({"DisplayName":"Ava","Stats":[{"Type":4,"Value":50}],"Pets":[1,2],"HairColor":{"r":0.5},)"
        R"("CurrentTask":null,"OwnedItems":[{"ItemID":"top_tee_white"}],"Friends":[{"Id":"npc_mia"}],"LastScene":null})",
        "player.json");
    EXPECT_EQ(d.DisplayName, "Ava");
    ASSERT_EQ(d.Stats.size(), 1u);
    EXPECT_TRUE(d.Stats[0].Equals(AttributeValue(Attribute::Cash, 50)));
    // Channels missing from a colour read as 0, alpha included, so a partial colour is not opaque.
    EXPECT_EQ(d.HairColor, (engine::Color{0.5f, 0, 0, 0}));
    EXPECT_FALSE(d.HasActiveTask());
    ASSERT_EQ(d.OwnedItems.size(), 1u);
    // Missing members take the default of their own type, which need not be zero: an item with
    // just an ItemID is new and has an amount of 1.
    EXPECT_TRUE(d.OwnedItems[0].IsNew);
    EXPECT_EQ(d.OwnedItems[0].Amount, 1);
    EXPECT_EQ(d.Friends[0].Level, 0);
    EXPECT_EQ(d.LastScene, "");
    EXPECT_EQ(d.BgmVolume, 1.0f);
    EXPECT_TRUE(d.Vibrate);
    EXPECT_TRUE(d.GrantedPurchases.empty());
    EXPECT_EQ(PlayerData::FromJsonText("{}", "player.json").ToJson(), FreshRecord);
}

TEST(PlayerData, WrongTypesAreErrorsNamingFileAndField) {
    // The field is the full path to the bad value, with list positions counted from 0. Numbers are
    // not bent to fit: 1.5 is not truncated, and 3000000000 exceeds the 32-bit maximum of
    // 2147483647. The last two rows fail as whole documents, one an array and one cut short, so
    // their field is empty.
    const struct {
        const char* json;
        const char* field;
    } cases[] = {{R"({"Stats":{}})", "Stats"},
                 {R"({"Stats":[{"Type":"3"}]})", "Stats[0].Type"},
                 {R"({"Stats":[7]})", "Stats[0]"},
                 {R"({"Vibrate":"yes"})", "Vibrate"},
                 {R"({"GameState":1.5})", "GameState"},
                 {R"({"GameState":3000000000})", "GameState"},
                 {R"({"Outfit":["a",1]})", "Outfit[1]"},
                 {R"({"HairColor":"red"})", "HairColor"},
                 {R"({"HairColor":{"g":"x"}})", "HairColor.g"},
                 {R"({"CurrentTask":{"Id":5}})", "CurrentTask.Id"},
                 {R"({"ClaimedLiveRewards":[{"NPCUsedID":"npc_mia"}]})", "ClaimedLiveRewards[0].NPCUsedID"},
                 {R"({"DailyChatStates":[{"ClaimedPoint":1}]})", "DailyChatStates[0].ClaimedPoint"},
                 {R"({"BgmVolume":"loud"})", "BgmVolume"},
                 {R"({"GrantedPurchases":["LOCAL-1",2]})", "GrantedPurchases[1]"},
                 {R"([1,2])", ""},
                 {R"({"DisplayName":"Ava")", ""}};
    for (const auto& c : cases) {
        try {
            PlayerData::FromJsonText(c.json, "Saves/player.json");
            ADD_FAILURE() << c.json;
        } catch (const engine::AssetError& e) {
            EXPECT_EQ(e.File(), "Saves/player.json");
            EXPECT_EQ(e.Field(), c.field) << c.json << ": " << e.what();
        }
    }
}

TEST(PlayerData, BrokenTextInTheNameDoesNotStopTheSave) {
    PlayerData d;
    d.DisplayName = "A\xff";
    const std::string text = d.ToJson();
    // The invalid byte comes back as the three bytes of U+FFFD. The name is altered, but the rest
    // of the record can still be saved.
    EXPECT_EQ(PlayerData::FromJsonText(text, "player.json").DisplayName, "A\xef\xbf\xbd");
}

TEST(DefaultPlayerData, NewGameTakesTheAuthoredStartButNotSettingsOrDailyChats) {
    DefaultPlayerData asset;
    asset.DefaultData = FilledRecord();
    // Replaces the two stats of the filled record with one, so index 0 below is the Beauty entry.
    asset.DefaultData.Stats = {AttributeEffect(Attribute::Beauty, ValueType::Percentage, 12)};
    PlayerData d = asset.CreatePlayerData();

    EXPECT_EQ(d.DisplayName, asset.DefaultData.DisplayName);
    EXPECT_EQ(d.GameState, 17);
    EXPECT_EQ(d.CurrentTask.Id, "task_coffee");
    EXPECT_EQ(d.ClaimedLiveRewards.size(), 2u);
    // The authored record holds one chat state, stage 1, volumes of 0.3 and 0.55 and vibration
    // off, so these checks fail if CreatePlayerData copies any of them.
    EXPECT_TRUE(d.DailyChatStates.empty());
    EXPECT_EQ(d.LastIndexStage, 0);
    EXPECT_EQ(d.BgmVolume, 1.0f);
    EXPECT_EQ(d.SfxVolume, 1.0f);
    EXPECT_TRUE(d.Vibrate);
    EXPECT_TRUE(d.Stats[0].Equals(AttributeValue(Attribute::Beauty, 12)));

    // Playing changes the player's record only.
    d.Stats[0].Value = 99;
    d.OwnedItems[0].IsNew = true;
    d.Friends[0].Level = 5;
    // Growing the inner list checks that the copy is deep: the asset must still count two ids.
    d.ClaimedLiveRewards[0].NPCUsedID.push_back("npc_x");
    EXPECT_EQ(asset.DefaultData.Stats[0].Value, 12);
    EXPECT_FALSE(asset.DefaultData.OwnedItems[0].IsNew);
    EXPECT_EQ(asset.DefaultData.Friends[0].Level, -1);
    EXPECT_EQ(asset.DefaultData.ClaimedLiveRewards[0].NPCUsedID.size(), 2u);
}

TEST(DefaultPlayerData, AssetWithoutTheRecordIsAnError) {
    // The record is under the wrong name. Unlike members inside a player record, the DefaultData
    // member has no default to fall back on.
    const engine::Json doc = engine::Json::parse(R"({"Default":{}})");
    try {
        DefaultPlayerData::FromJson(engine::JsonReader(doc, "player/DefaultPlayerData.json"));
        FAIL();
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.Field(), "DefaultData");
    }
}

}  // namespace
