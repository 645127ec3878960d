// The authored stock of the salon and the boutique: every id is a catalogue item of the right
// kind, the story's free pieces are what its tutorials need, and mistakes name file and field.
#include "engine/core/Json.h"
#include "engine/core/Resources.h"
#include "game/core/data/InventoryType.h"
#include "game/core/data/so/DefaultPlayerData.h"
#include "game/core/data/so/wardrobe/BoutiqueStock.h"
#include "game/core/data/so/wardrobe/ClothesDB.h"
#include "game/core/data/so/wardrobe/SalonStock.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace Tessarin::Corvantine::Core::Data;
using SO::Wardrobe::BoutiqueStock;
using SO::Wardrobe::ClothesDB;
using SO::Wardrobe::SalonStock;

TEST(LookAssetsTest, TheStockNamesCatalogueItemsOfTheRightKind) {
    const auto db = engine::Resources::Load<ClothesDB>("wardrobe/ClothesDB");
    const auto salon = engine::Resources::Load<SalonStock>("wardrobe/SalonStock");
    const auto boutique = engine::Resources::Load<BoutiqueStock>("wardrobe/BoutiqueStock");
    const auto player = engine::Resources::Load<SO::DefaultPlayerData>("player/DefaultPlayerData");
    for (const auto& id : salon->Hairs) {
        const auto* item = db->GetById(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_EQ(item->Type, InventoryType::Hair) << id;
    }
    const auto& owned = player->DefaultData.OwnedItems;
    EXPECT_TRUE(std::none_of(owned.begin(), owned.end(), [&](const auto& o) { return o.ItemID == salon->FreeHair; }));
    for (const auto& id : boutique->SellingItems) {
        const auto* item = db->GetById(id);
        ASSERT_NE(item, nullptr) << id;
        EXPECT_NE(item->Type, InventoryType::Hair) << id;
    }
    // One free top and one free bottom: with the start's own, two of each for the wardrobe.
    ASSERT_EQ(boutique->FreeItems.size(), 2u);
    EXPECT_EQ(db->GetById(boutique->FreeItems[0])->Type, InventoryType::Shirt);
    EXPECT_EQ(db->GetById(boutique->FreeItems[1])->Type, InventoryType::Trousers);
}

TEST(LookAssetsTest, AFreePieceOutsideTheStockNamesTheFileAndTheField) {
    const engine::Json salon = engine::ParseJson(R"({"Hairs": ["hair_a"], "FreeHair": "hair_b"})", "Salon.json");
    try {
        SalonStock::FromJson(engine::JsonReader(salon, "Salon.json"));
        FAIL();
    } catch (const engine::AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("Salon.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("FreeHair"), std::string::npos) << e.what();
    }
    const engine::Json shop = engine::ParseJson(R"({"SellingItems": ["a"], "FreeItems": ["a", "b"]})", "Shop.json");
    EXPECT_THROW(BoutiqueStock::FromJson(engine::JsonReader(shop, "Shop.json")), engine::AssetError);
}

}  // namespace
