/*
 * Checks the game's authored assets as they are loaded from the resource root, so a bad data edit
 * fails here. Rules and encryption settings are checked alone, while the default player is
 * cross-checked against the clothes catalogue and the colour palette by id and colour. The last
 * test points the shared resource root at a temporary folder and must put it back for the tests
 * that follow.
 */
#include "engine/core/Resources.h"
#include "game/core/data/so/DefaultPlayerData.h"
#include "game/core/data/so/EncryptionSettingsSO.h"
#include "game/core/data/so/Rules.h"
#include "game/core/data/so/wardrobe/ClothesDB.h"
#include "game/core/data/so/wardrobe/GameColors.h"
#include "game/core/utilities/SaveCipher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>

#include <unistd.h>

using namespace Tessarin::Corvantine::Core::Data;

namespace {

TEST(AuthoredDataAssets, RulesHoldTheDefaults) {
    const auto rules = engine::Resources::Load<SO::Rules>("rules/Rules");
    // Comparing the whole JSON form means that changing a default in code or a number in the asset
    // requires changing the other as well.
    EXPECT_EQ(rules->ToJson(), SO::Rules().ToJson());
    EXPECT_TRUE(rules->RequirementsArePositive());
}

TEST(AuthoredDataAssets, EncryptionSettingsEncipherWithAUsableKey) {
    const auto settings = std::make_shared<const SO::EncryptionSettingsSO>(SO::EncryptionSettingsSO::LoadAsset());
    EXPECT_TRUE(settings->UseEncryption);
    EXPECT_EQ(settings->FileExtension, ".json");
    // The failure message prints the key's length and not its text.
    EXPECT_FALSE(settings->KeyProblem().has_value()) << "key length " << settings->EncryptionKey.size();
    const std::string plain = R"({"DisplayName":"Ava"})";
    using Tessarin::Corvantine::Core::Utilities::SaveCipher;
    EXPECT_EQ(SaveCipher::Decrypt(SaveCipher::Encrypt(plain, settings->EncryptionKey), settings->EncryptionKey), plain);
}

TEST(AuthoredDataAssets, DefaultPlayerStartsWithEveryStatAndWearsWhatItOwns) {
    const auto asset = engine::Resources::Load<SO::DefaultPlayerData>("player/DefaultPlayerData");
    const auto record = asset->CreatePlayerData();

    std::set<Attribute> types;
    // The second part of insert's result is false for a repeated type. With the size check below,
    // this proves that each attribute occurs exactly once.
    for (const auto& s : record.Stats) EXPECT_TRUE(types.insert(s.Type).second) << AttributeName(s.Type) << " twice";
    EXPECT_EQ(types.size(), static_cast<size_t>(AttributeCount));
    const auto level = std::find_if(record.Stats.begin(), record.Stats.end(),
                                    [](const AttributeValue& v) { return v.Type == Attribute::Level; });
    // This must be an ASSERT, since the next line dereferences the iterator.
    ASSERT_NE(level, record.Stats.end());
    EXPECT_GE(level->Value, 1);

    for (const auto& worn : record.Outfit) {
        const bool owned = std::any_of(record.OwnedItems.begin(), record.OwnedItems.end(),
                                       [&](const Serializables::OwnedItem& o) { return o.ItemID == worn; });
        EXPECT_TRUE(owned) << worn;
    }
    EXPECT_FALSE(record.Skin.empty());
    EXPECT_EQ(record.HairColor.a, 1.0f);
    EXPECT_EQ(record.GameState, 0);
    EXPECT_FALSE(record.HasActiveTask());
}

TEST(AuthoredDataAssets, DefaultPlayerLookComesFromTheCatalogueAndPalette) {
    const auto record = engine::Resources::Load<SO::DefaultPlayerData>("player/DefaultPlayerData")->CreatePlayerData();
    const auto clothes = engine::Resources::Load<SO::Wardrobe::ClothesDB>("wardrobe/ClothesDB");
    const auto colors = engine::Resources::Load<SO::Wardrobe::GameColors>("colors/GameColors");
    // An id unknown to the catalogue gives a null pointer from GetById, which is how a misspelt
    // item shows up.
    for (const auto& item : record.OwnedItems) EXPECT_NE(clothes->GetById(item.ItemID), nullptr) << item.ItemID;
    for (const auto& id : record.Outfit) EXPECT_NE(clothes->GetById(id), nullptr) << id;
    EXPECT_TRUE(std::any_of(colors->SkinColors.begin(), colors->SkinColors.end(), [&](const auto& s) {
        return s.Color == record.Skin;
    })) << record.Skin;
    // The salon marks the worn colour by near-equality, so it must be a palette colour to the bit.
    EXPECT_TRUE(std::any_of(colors->Hairs.begin(), colors->Hairs.end(),
                            [&](const auto& h) { return h.HairColor == record.HairColor; }));
}

TEST(AuthoredDataAssets, BrokenSettingsFileDoesNotShowTheKey) {
    const char* env = std::getenv("CORVANTINE_TEST_TMP");
    // The process id keeps test processes that run at the same time out of each other's folder.
    const auto dir = (env ? std::filesystem::path(env) : std::filesystem::temp_directory_path()) /
                     ("settings-assets-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir / "settings");
    // The escape \q is not valid JSON, so parsing stops just after the key text. That is where a
    // parser's message would tend to quote what it last read.
    std::ofstream(dir / "settings" / "EncryptionSettings.json") << R"({"EncryptionKey": "TopSecretKeyText\q"})";
    const auto previousRoot = engine::Resources::Root();
    // LoadAsset resolves its path against this root, so it must change before the call.
    engine::Resources::SetRoot(dir);
    try {
        SO::EncryptionSettingsSO::LoadAsset();
        ADD_FAILURE();
    } catch (const engine::AssetError& e) {
        EXPECT_EQ(e.File(), "settings/EncryptionSettings.json");
        EXPECT_EQ(std::string(e.what()).find("TopSecret"), std::string::npos) << e.what();
    }
    engine::Resources::SetRoot(previousRoot);
    std::filesystem::remove_all(dir);
}

}  // namespace
