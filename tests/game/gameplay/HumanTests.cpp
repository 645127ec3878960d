// The player's avatar on the title screen: dressed from the saved look, changed piece by piece,
// tinted, animated, and written back into the saved record.
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/render/SpriteRegistry.h"
#include "game/core/data/so/wardrobe/ClothesDB.h"
#include "game/core/data/so/wardrobe/GameColors.h"
#include "game/core/system/GameInstance.h"
#include "game/gameplay/components/CharTalk.h"
#include "game/scenes/LookSprites.h"
#include "tests/game/gameplay/LookFixture.h"
#include "tests/support/DebugLogs.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using namespace Tessarin::Corvantine;
using engine::Color;

// Checks the avatar on the title screen by calling it directly and reading the skeleton it
// dresses. A look goes from the player's record through RefreshOutfit to the slots, SelectItem
// changes it piece by piece, and SaveSetup writes it back to the record and the file. Two views
// are compared: the item that holds a slot, and the attachment drawn there. The last tests check
// the authored clothes, animations and skins against each other.
class HumanTest : public testing_support::LookFixture {
protected:
    void SetUp() override {
        BootToGame();
        // Both pointers belong to the title scene, so they hold only while a test stays in it.
        human = HumanIn("Avatar");
        anim = human->anim.Get();
    }
    // Changes the record in memory and has the avatar read it again. Nothing reaches the file
    // until SaveSetup.
    void Dress(std::vector<std::string> outfit, Color hair, std::string skin) {
        auto& data = Player().Data();
        data.Outfit = std::move(outfit);
        data.HairColor = hair;
        data.Skin = std::move(skin);
        human->RefreshOutfit();
    }
    // Gives the name of the drawn attachment, not the item's id, and an empty string for a bare
    // slot. The item "hair_pixie_cut" shows as "hair_pixie_cut_front" on "hair_front".
    const std::string& On(const std::string& slot) const { return anim->AttachmentOn(slot); }

    Gameplay::Services::Human* human = nullptr;
    engine::skeleton::SkeletonAnimation* anim = nullptr;
};

constexpr Color Pink{0.86f, 0.45f, 0.72f, 1};
constexpr Color Red{0.66f, 0.2f, 0.18f, 1};

TEST_F(HumanTest, DressesFromTheSavedLookAndSavesEachPieceOnceInSlotOrder) {
    EXPECT_EQ(On("top"), "shirt_white_tee");  // the default record, on start
    // The jacket goes in with its new mark set, so the check after the save has a mark to see
    // cleared.
    Player().Data().OwnedItems.push_back({"shirt_denim_jacket", true, 1});
    Dress({"shirt_denim_jacket", "trousers_blue_jeans", "hair_pixie_cut", "head_oval"}, Pink, "skin_dark");
    EXPECT_EQ(On("top"), "shirt_denim_jacket");
    // One item can fill several slots: the jacket takes the top and both sleeves.
    EXPECT_EQ(On("sleeve_left"), "shirt_denim_jacket_sleeve_l");
    EXPECT_EQ(On("sleeve_right"), "shirt_denim_jacket_sleeve_r");
    EXPECT_EQ(On("shoe_left"), "");  // setup pose: the sneakers of the start are off
    EXPECT_EQ(On("head"), "head_oval");
    EXPECT_EQ(On("hair_front"), "hair_pixie_cut_front");
    EXPECT_EQ(anim->SlotColor("hair_front"), Pink);
    EXPECT_EQ(anim->SlotColor("hair_back"), Pink);
    EXPECT_EQ(anim->SkinName(), "skin_dark");
    EXPECT_TRUE(human->IsUsingSkin("skin_dark"));
    EXPECT_TRUE(human->IsWearingHairColor(Pink));
    EXPECT_FALSE(human->IsWearingHairColor(Red));
    EXPECT_TRUE(human->IsWearing("head_oval"));

    human->SaveSetup();
    const auto saved = Saved();
    // The jacket holds three slots and the hair two, yet each is written once: four items give
    // four entries.
    EXPECT_EQ(saved.Outfit,
              (std::vector<std::string>{"shirt_denim_jacket", "trousers_blue_jeans", "hair_pixie_cut", "head_oval"}));
    EXPECT_EQ(saved.HairColor, Pink);
    EXPECT_EQ(saved.Skin, "skin_dark");
    for (const auto& owned : saved.OwnedItems) EXPECT_FALSE(owned.IsNew) << owned.ItemID;

    // A look changed elsewhere shows again when the scene resumes.
    Player().Data().Outfit = {"shirt_silk_blouse"};
    auto* ctx = eng.Find("Game")->GetComponent<Core::System::BaseContext>();
    // Triggered by hand in place of a real return to the scene. The avatar must dress anew from
    // the record, not add to what it wears, so the trousers go as well.
    ctx->Trigger(Core::System::ContextResume(ctx));
    EXPECT_EQ(On("top"), "shirt_silk_blouse");
    EXPECT_EQ(On("bottom"), "");
}

TEST_F(HumanTest, AWornRemovablePieceComesOffWhenChosenAgainAndOthersStayOn) {
    // The dress is removable, so choosing it a second time takes it off. The blouse further down
    // is not, and a second choice leaves it on.
    human->SelectItem("dress_floral_sun", false, true);
    EXPECT_EQ(On("dress"), "dress_floral_sun");
    EXPECT_EQ(On("top"), "");  // the dress pushes the shirt and the trousers off
    EXPECT_EQ(On("bottom"), "");
    EXPECT_FALSE(human->IsWearing("shirt_white_tee"));
    human->SelectItem("dress_floral_sun", false, true);
    EXPECT_EQ(On("dress"), "");
    EXPECT_FALSE(human->IsWearing("dress_floral_sun"));
    human->SelectItem("dress_floral_sun", true, false);  // a skip of the check puts it on again
    EXPECT_EQ(On("dress"), "dress_floral_sun");

    human->SelectItem("shirt_silk_blouse", false, true);
    human->SelectItem("shirt_silk_blouse", false, true);  // not removable: still on
    EXPECT_EQ(On("top"), "shirt_silk_blouse");
    // An id that the clothes database does not have changes nothing.
    human->SelectItem("no_such_item", false, true);
    EXPECT_EQ(On("top"), "shirt_silk_blouse");
}

// Taking a piece off must go by who holds each slot now, not by the piece's own list of
// attachments. The coat takes "top" and "sleeve_left", then the gloves take "sleeve_left", so
// taking the coat off may empty only "top".
TEST_F(HumanTest, TakingAPieceOffLeavesTheSlotsAnotherPieceTookOver) {
    // A coat on the top and the left sleeve; gloves that take the left sleeve over.
    const engine::Json doc = engine::ParseJson(R"({"Items": [
      {"Id": "coat", "DisplayName": "Coat", "Type": "Shirt", "Unequippable": true, "Price": {"Type": "Cash", "Value": 1},
       "Attachments": [{"Attachment": "shirt_denim_jacket", "Slot": "top"},
                       {"Attachment": "shirt_denim_jacket_sleeve_l", "Slot": "sleeve_left"}]},
      {"Id": "gloves", "DisplayName": "Gloves", "Type": "Bag", "Price": {"Type": "Cash", "Value": 1},
       "Attachments": [{"Attachment": "shirt_denim_jacket_sleeve_r", "Slot": "sleeve_right"},
                       {"Attachment": "shirt_denim_jacket_sleeve_l", "Slot": "sleeve_left"}]}]})",
                                               "Fixture.json");
    // Replaces the avatar's database, so SelectItem finds the two made pieces. Their attachments
    // are ones the skeleton already has, and the coat alone is marked as removable.
    human->clothDatabase = std::make_shared<const Core::Data::SO::Wardrobe::ClothesDB>(
        Core::Data::SO::Wardrobe::ClothesDB::FromJson(engine::JsonReader(doc, "Fixture.json")));
    human->SelectItem("coat", false, false);
    human->SelectItem("gloves", false, false);
    // Both pieces draw the same attachment on this sleeve, so only WornOn can tell which of them
    // holds it.
    EXPECT_EQ(human->WornOn("sleeve_left"), "gloves");
    human->SelectItem("coat", false, false);  // off again
    EXPECT_EQ(human->WornOn("top"), "");
    EXPECT_EQ(human->WornOn("sleeve_left"), "gloves");
    EXPECT_EQ(On("sleeve_left"), "shirt_denim_jacket_sleeve_l");
    EXPECT_EQ(On("sleeve_right"), "shirt_denim_jacket_sleeve_r");
}

TEST_F(HumanTest, ANewHairStyleKeepsTheTintAndNoHairIgnoresAColour) {
    // The tint is set before the style changes, so the new hair has to take it over on its front
    // and back slots.
    human->ChangeHairColor(Red);
    human->SelectItem("hair_high_bun", false, true);
    EXPECT_EQ(On("hair_front"), "hair_high_bun_front");
    EXPECT_EQ(anim->SlotColor("hair_front"), Red);
    EXPECT_EQ(anim->SlotColor("hair_back"), Red);

    // The record says pink, but with no hair to tint the avatar keeps its red, and the save then
    // writes red over the pink.
    Dress({"shirt_white_tee"}, Pink, "skin_tan");  // no hair worn: the colour is kept as it was
    EXPECT_TRUE(human->IsWearingHairColor(Red));
    human->SaveSetup();
    EXPECT_EQ(Saved().HairColor, Red);
}

TEST_F(HumanTest, AnUnknownSavedSkinOrPieceIsSkippedWithAWarningAndTheRestStillApplies) {
    // Sets a skin the skeleton knows, so that there is one to keep when the unknown skin is
    // refused.
    anim->SetSkin("skin_light");
    testing_support::ShowDebugLogs(*eng);
    // The capture has to be running before Dress, because the warnings come while the outfit is
    // refreshed.
    engine::LogCapture log;
    Dress({"shirt_ghost", "shirt_silk_blouse", "hair_long_waves"}, Pink, "skin_green");
    EXPECT_TRUE(log.Contains("'skin_green'"));
    EXPECT_TRUE(log.Contains("'shirt_ghost'"));
    // The avatar's own note of its skin goes empty while the skeleton goes on drawing the last
    // good one.
    EXPECT_TRUE(human->IsUsingSkin(""));
    EXPECT_EQ(anim->SkinName(), "skin_light");  // the skeleton keeps the skin it had
    EXPECT_EQ(On("top"), "shirt_silk_blouse");
    EXPECT_EQ(anim->SlotColor("hair_front"), Pink);
    human->SaveSetup();
    // The unknown shirt is dropped from the saved outfit too, not carried along.
    EXPECT_EQ(Saved().Outfit, (std::vector<std::string>{"shirt_silk_blouse", "hair_long_waves"}));
}

TEST_F(HumanTest, EquipTalkAndRequestedAnimationsHandBackToIdle) {
    ASSERT_FALSE(human->animEquips.empty());
    ASSERT_FALSE(human->animTalks.empty());
    // The avatar refers to animations by name, so a name in its lists that the skeleton lacks
    // would have nothing to play.
    for (const auto& name : human->animEquips) EXPECT_TRUE(anim->HasAnimation(name)) << name;
    for (const auto& name : human->animTalks) EXPECT_TRUE(anim->HasAnimation(name)) << name;
    for (const auto& name : {human->animHi, human->animIdle}) EXPECT_TRUE(anim->HasAnimation(name)) << name;
    EXPECT_EQ(anim->CurrentAnimation(0), "idle");

    human->SelectItem("shirt_silk_blouse", false, true);
    const auto& equips = human->animEquips;
    // The test does not expect a certain equip animation, only one from the list.
    EXPECT_NE(std::find(equips.begin(), equips.end(), anim->CurrentAnimation(0)), equips.end());
    // Asserted first, since the checks below read the first entry of the queue.
    ASSERT_EQ(anim->QueueLength(0), 1u);
    EXPECT_EQ(*anim->Queued(0, 0).animation, "idle");
    EXPECT_FLOAT_EQ(anim->Queued(0, 0).delay, 2);
    EXPECT_TRUE(anim->Queued(0, 0).loop);
    // Just past the 2 seconds after which the queued idle takes over. A requested animation such
    // as the wave holds for 3.
    eng.Seconds(2.1f);
    EXPECT_EQ(anim->CurrentAnimation(0), "idle");

    human->PlayAnim("wave");
    EXPECT_EQ(anim->CurrentAnimation(0), "wave");
    EXPECT_FLOAT_EQ(anim->Queued(0, 0).delay, 3);

    auto* ctx = eng.Find("Game")->GetComponent<Core::System::BaseContext>();
    // A line spoken by another character leaves the wave running. Only the player's own line
    // starts a talk animation.
    ctx->Trigger(Gameplay::Services::CharTalk(Core::Data::Actor::MayaOrtiz, nullptr, 0));
    EXPECT_EQ(anim->CurrentAnimation(0), "wave");
    ctx->Trigger(Gameplay::Services::CharTalk(Core::Data::Actor::Player, nullptr, 1));
    const auto& talks = human->animTalks;
    EXPECT_NE(std::find(talks.begin(), talks.end(), anim->CurrentAnimation(0)), talks.end());
}

// Track pants were a hip piece only, drawn as shorts: long trousers reach the shoes, and shorts
// put on after them leave the legs bare, not gone.
TEST_F(HumanTest, LongTrousersCoverTheLegsAndShortsAfterThemLeaveTheLegsBare) {
    const auto& data = anim->GetSkeleton()->Data();
    // World height of the lower edge of what a slot draws: the centre's y less half the height,
    // scaled by the bone. With the centre at 3, a height of 2, c = 0 and d = 0.5 it is 3 - 2 * 0.5
    // / 2 = 2.5. An empty slot gives 1e9, so it never wins a search for the lowest edge.
    const auto bottomOf = [&](const std::string& slot) {
        const auto* s = anim->FindSlot(slot);
        const auto* shape = s ? s->Shape() : nullptr;
        if (!shape) return 1e9f;
        const auto& bone = s->GetBone().WorldTransform();
        return bone.Apply(shape->offset).y - shape->size.y * std::hypot(bone.c, bone.d) / 2;
    };
    // Takes the lowest edge among the "bottom" slot and the slots named after the left shin,
    // leaving out the bare shin itself, which would otherwise count as cloth. The left leg stands
    // for both.
    const auto lowestCloth = [&] {
        float low = 1e9f;
        for (const auto& slot : data.Slots())
            if (slot.name != "shin_left" && slot.name.find("shin_left") != std::string::npos)
                low = std::min(low, bottomOf(slot.name));
        return std::min(low, bottomOf("bottom"));
    };
    // Track pants come first, so the jeans of the default look are already off when their turn
    // comes and are put on, not chosen a second time.
    for (const char* id : {"trousers_track_pants", "trousers_blue_jeans", "trousers_cargo_pants"}) {
        Player().Data().OwnedItems.push_back({id, false, 1});
        human->SelectItem(id, false, false);
        // Down to a hand's breadth above the shin's own end, where the shoe begins.
        EXPECT_LT(lowestCloth(), bottomOf("shin_left") + 0.15f) << id;
    }
    human->SelectItem("trousers_denim_shorts", false, false);
    // Up is positive, so a greater value means that the shorts end above the lower edge of the
    // upper leg.
    EXPECT_GT(lowestCloth(), bottomOf("leg_left"));
    // The limbs' own attachments must be back in their slots after the long trousers.
    EXPECT_EQ(On("shin_left"), "shin_left");
    EXPECT_EQ(On("leg_left"), "leg_left");
}

TEST_F(HumanTest, TheAuthoredLookFitsTogether) {
    const auto& data = anim->GetSkeleton()->Data();
    // No animation the avatar plays keys a slot that clothes or hair use, nor their colours.
    std::vector<std::string> names = human->animEquips;
    names.insert(names.end(), human->animTalks.begin(), human->animTalks.end());
    names.push_back(human->animIdle);
    names.push_back(human->animHi);
    for (const auto& name : names) {
        const int index = data.FindAnimation(name);
        // A missing animation gives a negative index, which the cast below would turn into a huge
        // one.
        ASSERT_GE(index, 0) << name;
        for (const auto& line : data.Animations()[static_cast<size_t>(index)].timelines) {
            // Timelines of other kinds do not change what a slot shows or its colour. One of these
            // two on a clothing slot would override the worn piece or its tint while the animation
            // plays.
            if (line.kind != engine::skeleton::TimelineKind::Attachment &&
                line.kind != engine::skeleton::TimelineKind::Color)
                continue;
            // For these two kinds the target is the index of a slot.
            const std::string& slot = data.Slots()[static_cast<size_t>(line.target)].name;
            for (const auto& item : human->clothDatabase->Items)
                for (const auto& a : item.Attachments) EXPECT_NE(a.Slot, slot) << name << " keys " << slot;
        }
    }
    // A skin for every skin tone on offer; hair only on slots named for it.
    const auto colors = engine::Resources::Load<Core::Data::SO::Wardrobe::GameColors>("colors/GameColors");
    // Color here is the name of a skin, looked up in the skeleton as it stands.
    for (const auto& skin : colors->SkinColors) EXPECT_TRUE(anim->HasSkin(skin.Color)) << skin.Color;
    for (const auto& item : human->clothDatabase->Items) {
        if (item.Type == Core::Data::InventoryType::Hair) {
            for (const auto& a : item.Attachments) EXPECT_NE(a.Slot.find("hair"), std::string::npos) << item.Id;
        }
        // Face shapes are recognised by their id, so this keeps the id and the authored type in
        // agreement.
        if (Core::Data::SO::Wardrobe::ClothesDB::IsFaceShape(item.Id)) {
            EXPECT_EQ(item.Type, Core::Data::InventoryType::Head) << item.Id;
        }
    }
    // Every item has a picture of its own.
    Scenes::DefineLookSprites("test");
    // The look sprites are defined just before, because the registry is searched by icon name and
    // gives null for a name it does not know.
    for (const auto& item : human->clothDatabase->Items)
        EXPECT_NE(engine::render::SpriteRegistry::Find(item.Icon), nullptr) << item.Id;
}

}  // namespace
