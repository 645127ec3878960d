// Each fixture breaks one authored file of a copy of the world; loading must stop with an error
// that names that file and the field, so an author can fix it without a debugger.
#include "AssetRootFixture.h"

#include "engine/core/Resources.h"
#include "game/core/data/GameDatabase.h"
#include "game/core/data/live/DataLive.h"
#include "game/core/data/so/wardrobe/ClothesDB.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using namespace Tessarin::Corvantine::Core;
using namespace Tessarin::Corvantine::Core::Data;
using engine::Json;

// Proves that loading a damaged asset tree stops with an AssetError that points at the right spot.
// A table holds one fault per row, and each row becomes its own test: copy the authored tree,
// apply the row's edit to one file, load everything, and compare the file, field and explanation
// in the error. Separate tests cover faults that are not an edit of a parsed document, such as a
// second file, broken syntax or a missing file. The last test loads single catalogues from an
// otherwise empty root. The fixture restores the original root after each test.
struct BrokenAsset {
    const char* name;
    const char* path;  // the file changed, relative to the asset root, without ".json"
    std::function<void(Json&)> change;
    const char* field;                // the field the error must name
    const char* what;                 // a fragment of the explanation
    const char* errorFile = nullptr;  // when the fault shows in another file than the one changed
};

// GoogleTest finds this overload by argument lookup and prints the row's name when a test fails;
// otherwise it would fall back to dumping the bytes of the struct.
void PrintTo(const BrokenAsset& c, std::ostream* os) { *os << c.name; }

// Fills in everything a clothing item needs, so that a duplicate id is the only fault when it is
// added to the catalogue. The id is pasted into the JSON text unescaped, so it must not contain
// quotes or backslashes.
Json Item(const std::string& id) {
    return Json::parse(R"({"Id":")" + id + R"(","Type":"Shirt","Attachments":[{"Attachment":"a","Slot":"top"}],
                          "Price":{"Type":"Cash","Value":10}})");
}

// Several field names depend on how much is authored. An appended entry lands at the index equal
// to the old count, so "Items[34]" means 34 items before the edit, "Locations[7]" seven places and
// "Tasks[2]" two tasks. Adding to those files means updating these rows, and the rows that edit or
// erase by index also rely on the order in the file. Paths leave out ".json" because Edit adds it.
const std::vector<BrokenAsset> kBroken = {
    {"DuplicateClothId", "wardrobe/ClothesDB", [](Json& j) { j["Items"].push_back(Item("shirt_white_tee")); },
     "Items[34].Id", "duplicate id 'shirt_white_tee'"},
    {"PlaceListedTwice", "world/Harlem", [](Json& j) { j["Locations"].push_back("UptownCafe"); }, "Locations[7]",
     "duplicate id 'UptownCafe'"},
    {"LiveStageWithTwoStats", "live/DataLive", [](Json& j) { j["StatStages"][1]["AttributeStats"].erase(2); },
     "StatStages[1].AttributeStats", "at least 3 entries, found 2"},
    {"LiveStageWeightsOutOfOrder", "live/DataLive",
     [](Json& j) { j["StatStages"][0]["AttributeStats"][0]["Attribute"] = "Talent"; },
     "StatStages[0].AttributeStats[0].Attribute", "expected Charm"},
    {"LiveStageWithoutContent", "live/DataLive", [](Json& j) { j["StatStages"][2]["ContentDataLive"] = Json::array(); },
     "StatStages[2].ContentDataLive", "at least 1 entry"},
    {"LiveThresholdsNotAscending", "live/DataLive",
     [](Json& j) {
         // Copying the previous threshold makes the two equal, which shows that the likes must
         // strictly rise: a tie is refused, not only a drop.
         j["StatStages"][0]["ContentDataLive"][2]["TargetLike"] =
             j["StatStages"][0]["ContentDataLive"][1]["TargetLike"];
     },
     "StatStages[0].ContentDataLive[2].TargetLike", "more likes than the threshold before it"},
    {"TaskNamesMissingCharacter", "tasks/gym_training", [](Json& j) { j["NPC"] = "nobody"; }, "NPC",
     "names no character 'nobody'"},
    {"CityNamesMissingPlace", "world/Harlem", [](Json& j) { j["Locations"][3] = "Moon"; }, "Locations[3]",
     "names no place 'Moon'"},
    {"BranchLeadsToMissingDialogue", "dialogues/cafe_first_visit",
     [](Json& j) { j["Branches"][0]["NextSequence"] = "first_time_tipz"; }, "Branches[0].NextSequence",
     "names no Dialogue 'first_time_tipz'"},
    {"NotMetDialogsIsNotARandomizer", "dialogues/barnes_task_offer",
     [](Json& j) { j["NotMetDialogs"] = "barnes_not_ready_1"; }, "NotMetDialogs",
     "expected a DialogueRandomizer, 'barnes_not_ready_1' is a Dialogue"},
    {"TaskOfferOfAShortTask", "dialogues/barnes_task_offer", [](Json& j) { j["AssociatedTask"] = "cafe_latte_art"; },
     "AssociatedTask", "short task"},
    {"DailyTalkWithTwoStages", "dialogues/maya_daily", [](Json& j) { j["topics"].erase(2); }, "topics",
     "at least 3 entries"},
    {"TaskAtAPlaceThatDoesNotListIt", "tasks/gym_training", [](Json& j) { j["Location"] = "UptownCafe"; }, "Location",
     "does not list this task"},
    {"PlaceTheCityDoesNotList", "world/Harlem", [](Json& j) { j["Locations"].erase(6); }, "City",
     "the city 'Harlem' does not list this place", "places/BlossomSalon"},
    {"TaskOfAnotherPlaceListedToo", "places/Studio12", [](Json& j) { j["Tasks"].push_back("gym_training"); },
     "Tasks[2]", "the task 'gym_training' names the place 'RooftopGym', not this one"},
    {"PlaceOfAnotherCity", "places/StreetMarket", [](Json& j) { j["City"] = "Brooklyn"; }, "City",
     "names no city 'Brooklyn'"},
    {"MissingMusicClip", "places/RooftopGym", [](Json& j) { j["BGM"] = "music_disco"; }, "BGM",
     "no music clip 'music_disco'"},
    {"DurationIsText", "tasks/cafe_first_task", [](Json& j) { j["DurationMinutes"] = "one"; }, "DurationMinutes",
     "expected a number"},
    {"DurationIsZero", "tasks/cafe_first_task", [](Json& j) { j["DurationMinutes"] = 0; }, "DurationMinutes",
     "above 0"},
    {"RewardValueIsFraction", "tasks/cafe_first_task", [](Json& j) { j["Rewards"][1]["Value"] = 2.5; },
     "Rewards[1].Value", "expected a whole number"},
    {"UnknownActor", "characters/kei", [](Json& j) { j["Actor"] = "KeiTanka"; }, "Actor", "unknown name 'KeiTanka'"},
    {"UnknownTheme", "places/UptownCafe", [](Json& j) { j["Vibe"][1] = "Foody"; }, "Vibe[1]", "unknown theme 'Foody'"},
    {"LocationsIsNotAList", "world/Harlem", [](Json& j) { j["Locations"] = "UptownCafe"; }, "Locations",
     "expected a list"},
    {"PlaceWithoutSceneName", "places/UptownCafe", [](Json& j) { j.erase("SceneName"); }, "SceneName", "missing"},
    {"CharacterWithoutId", "characters/zoe", [](Json& j) { j.erase("Id"); }, "Id", "missing"},
    {"RewardWithoutValue", "story/TutorialStory", [](Json& j) { j["Rewards"][0]["Rewards"][0].erase("Value"); },
     "Rewards[0].Rewards[0].Value", "missing"},
    {"ClothWithoutAttachment", "wardrobe/ClothesDB", [](Json& j) { j["Items"][3]["Attachments"] = Json::array(); },
     "Items[3].Attachments", "at least 1 entry"},
    {"ClothWithoutPrice", "wardrobe/ClothesDB", [](Json& j) { j["Items"][0].erase("Price"); }, "Items[0].Price",
     "missing"},
    {"UnknownDialogueKind", "dialogues/maya_daily", [](Json& j) { j["Kind"] = "DailyTalks"; }, "Kind",
     "unknown kind 'DailyTalks'"},
    {"ColorOutOfRange", "colors/GameColors", [](Json& j) { j["Hairs"][4]["HairColor"]["g"] = 255; },
     "Hairs[4].HairColor.g", "from 0 to 1"},
};

// The parameter interface is mixed in separately because the fixture already derives from
// testing::Test; TestWithParam would bring in a second copy of that base.
class MalformedAssets : public corvantine_test::AssetRootFixture, public ::testing::WithParamInterface<BrokenAsset> {};

TEST_P(MalformedAssets, ErrorNamesTheFileAndTheField) {
    const BrokenAsset& c = GetParam();
    // Must come before Edit, which reads through the current resource root but writes into the
    // temp folder. Without the switch, the edit would land in a folder that is not the asset root.
    UseCopyOfAuthoredAssets();
    Edit(c.path, c.change);
    try {
        GameDatabase::LoadAll();
        // FAIL returns from the test without throwing, so the handler below does not swallow it.
        // An exception of another type is not caught here either, and GoogleTest reports it as a
        // failure.
        FAIL() << "loaded without complaint";
    } catch (const engine::AssetError& e) {
        // The error can show in another file than the edited one. Erasing entry 6 from
        // world/Harlem leaves BlossomSalon naming a city that no longer lists it, so the error is
        // expected in places/BlossomSalon.json at City.
        EXPECT_EQ(e.File(), std::string(c.errorFile ? c.errorFile : c.path) + ".json") << e.what();
        EXPECT_EQ(e.Field(), c.field) << e.what();
        // Only a fragment has to match, so the rest of the message can be reworded without
        // touching the table.
        EXPECT_NE(std::string(e.what()).find(c.what), std::string::npos) << e.what();
    }
}

// The row's name becomes part of the test name, so it must be unique in the table and made of
// letters, digits and underscores only.
INSTANTIATE_TEST_SUITE_P(OneFaultEach, MalformedAssets, ::testing::ValuesIn(kBroken),
                         [](const auto& info) { return std::string(info.param.name); });

class MalformedAssetFiles : public corvantine_test::AssetRootFixture {};

TEST_F(MalformedAssetFiles, SecondFileWithATakenIdNamesBothFiles) {
    UseCopyOfAuthoredAssets();
    // The text is copied unchanged, so the new file still carries the id UptownCafe under a
    // different file name. ReadText wants the extension while Write adds it. The error is expected
    // in the copy, with the first holder of the id named in the message.
    Write("places/ZCopyOfCafe", engine::Resources::ReadText("places/UptownCafe.json"));
    try {
        GameDatabase::LoadAll();
        FAIL() << "loaded without complaint";
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.File(), "places/ZCopyOfCafe.json");
        EXPECT_EQ(e.Field(), "Id");
        EXPECT_NE(std::string(e.what()).find("already used by places/UptownCafe.json"), std::string::npos) << e.what();
    }
}

TEST_F(MalformedAssetFiles, PlaceListedByASecondCityIsReportedThere) {
    UseCopyOfAuthoredAssets();
    // The cafe's own file still names Harlem as its city, so the claim made here is the wrong one.
    // The error is therefore expected at the list entry in Brooklyn and not in the cafe's file.
    Write("world/Brooklyn", R"({"Id": "Brooklyn", "SceneName": "Brooklyn", "Locations": ["UptownCafe"]})");
    try {
        GameDatabase::LoadAll();
        FAIL() << "loaded without complaint";
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.File(), "world/Brooklyn.json");
        EXPECT_EQ(e.Field(), "Locations[0]");
        EXPECT_NE(std::string(e.what()).find("names the city 'Harlem'"), std::string::npos) << e.what();
    }
}

TEST_F(MalformedAssetFiles, BrokenSyntaxNamesTheFile) {
    UseCopyOfAuthoredAssets();
    // The object ends after a comma without being closed, so parsing fails. Only the file name is
    // checked, because the text never becomes a document with fields to point at.
    Write("tasks/gym_training", R"({"Id": "gym_training", )");
    try {
        GameDatabase::LoadAll();
        FAIL() << "loaded without complaint";
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.File(), "tasks/gym_training.json") << e.what();
    }
}

TEST_F(MalformedAssetFiles, MissingCatalogueFileNamesIt) {
    UseCopyOfAuthoredAssets();
    // Besides deleting the file, Remove clears the resource cache, so a copy read earlier cannot
    // hide that it is gone.
    Remove("colors/GameColors");
    try {
        GameDatabase::LoadAll();
        FAIL() << "loaded without complaint";
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.File(), "colors/GameColors.json") << e.what();
    }
}

// Catalogues also load on their own through the resource cache, with the same checks.
TEST_F(MalformedAssetFiles, SmallCataloguesLoadAloneAndStillValidate) {
    // With nothing else in the root, a successful load shows that these catalogues do not need the
    // rest of the world.
    UseEmptyRoot();
    // A minimal valid file: one stage with the required three stats, Charm first, and a single
    // threshold. The three multipliers differ, so reading index 1 as 1.5 also confirms that the
    // entries kept their order.
    Write("live/DataLive", R"({"StatStages": [{"NameStage": "Tiny", "MaxStat": 5,
        "AttributeStats": [{"Attribute": "Charm", "StatMultiplier": 1},
                           {"Attribute": "Beauty", "StatMultiplier": 1.5},
                           {"Attribute": "Talent", "StatMultiplier": 2}],
        "ContentDataLive": [{"TargetLike": 10, "RewardFollowers": 1}]}]})");
    const auto live = engine::Resources::Load<DataLive>("live/DataLive");
    ASSERT_EQ(live->StatStages.size(), 1u);
    EXPECT_FLOAT_EQ(live->StatStages[0].AttributeStats[1].StatMultiplier, 1.5f);

    // Uses the id for the attachment name too and takes the price as ready JSON text, so the shoes
    // differ only where the checks below look.
    const auto shoe = [](const char* id, const char* price) {
        return std::string(R"({"Id": ")") + id + R"(", "Type": "Shoes", "Attachments": [{"Attachment": ")" + id +
               R"(", "Slot": "feet"}], "Price": )" + price + "}";
    };
    // Written out of order: loading sorts the items and prepares the keys.
    Write("wardrobe/ClothesDB", "{\"Items\": [" + shoe("shoes_b", R"({"Type": "Gems", "Value": 3})") + ", " +
                                    shoe("shoes_a", R"({"Type": "Cash", "Value": 9})") + "]}");
    const auto clothes = engine::Resources::Load<SO::Wardrobe::ClothesDB>("wardrobe/ClothesDB");
    // shoes_b was written first but comes second after loading. Its price is still in Gems, which
    // shows that the items moved together with their keys.
    EXPECT_EQ(clothes->Keys, (std::vector<std::string>{"shoes_a", "shoes_b"}));
    ASSERT_TRUE(clothes->GetById("shoes_b"));
    EXPECT_EQ(clothes->GetById("shoes_b")->Price.Type, Attribute::Gems);

    // Write replaces the file and clears the resource cache; without that, the next Load could
    // hand back the valid catalogue loaded above and never meet the duplicate.
    Write("wardrobe/ClothesDB", "{\"Items\": [" + shoe("shoes_b", R"({"Type": "Gems", "Value": 3})") + ", " +
                                    shoe("shoes_a", R"({"Type": "Cash", "Value": 9})") + ", " +
                                    shoe("shoes_b", R"({"Type": "Cash", "Value": 1})") + "]}");
    try {
        engine::Resources::Load<SO::Wardrobe::ClothesDB>("wardrobe/ClothesDB");
        FAIL() << "duplicate id accepted";
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.File(), "wardrobe/ClothesDB.json");
        // The ids are written as shoes_b, shoes_a, shoes_b, so the repeat at index 2 is blamed and
        // not the first holder at index 0.
        EXPECT_EQ(e.Field(), "Items[2].Id");
    }
}

}  // namespace
