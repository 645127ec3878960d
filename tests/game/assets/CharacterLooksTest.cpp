// Characters' looks are authored with their assets: every skin and attachment a look names exists
// in the character skeleton, each place draws the person as the asset says, and a portrait is the
// same picture whichever screen drew it first.
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/skeleton/SkeletonAnimation.h"
#include "engine/skeleton/SkeletonData.h"
#include "game/core/data/GameDatabase.h"
#include "game/gameplay/components/NPCharacter.h"
#include "game/gameplay/components/RivalCharacter.h"
#include "game/scenes/LookSprites.h"
#include "game/scenes/PlayerAvatar.h"
#include "game/scenes/SceneRegistry.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

using namespace Tessarin::Corvantine;
using engine::skeleton::SkeletonData;

// Compares the looks stored in the character and rival assets with three things that depend on
// them: the skeleton's skins and slots, the people standing in loaded scenes, and the portrait
// sprites. The first test needs only the database and the skeleton, while the other two start a
// headless engine, register the scenes and load one by name. The expected values come from the
// assets themselves, so restyling a person needs no change here as long as the skeleton has the
// parts.
std::shared_ptr<const SkeletonData> Skeleton() {
    return engine::Resources::Load<SkeletonData>(Scenes::CharacterSkeleton);
}

// Checks the skin first and then each slot with its attachment. The ASSERT on a missing slot
// leaves only this helper, so the caller still goes on to the next person.
void ExpectDrawable(const std::string& who, const Core::Data::CharacterLook& look, const SkeletonData& skeleton) {
    EXPECT_GE(skeleton.FindSkin(look.Skin), 0) << who << ": skin " << look.Skin;
    for (const auto& [slot, attachment] : look.Attachments) {
        const int s = skeleton.FindSlot(slot);
        ASSERT_GE(s, 0) << who << ": slot " << slot;
        // An empty name means the slot shows nothing, so there is no attachment to look for; the
        // slot itself must still exist.
        if (attachment.empty()) continue;
        EXPECT_GE(skeleton.Slots()[static_cast<size_t>(s)].FindAttachmentName(attachment), 0)
            << who << ": " << slot << " has no attachment " << attachment;
    }
}

TEST(CharacterLooks, EveryLookNamesWhatTheSkeletonHas) {
    const auto world = Core::Data::GameDatabase::LoadAll();
    const auto skeleton = Skeleton();
    for (size_t i = 0; i < world->Characters().Size(); ++i) {
        const auto& c = *world->Characters().At(i);
        // Only characters are required to list attachments. A rival with an empty list passes,
        // because there is then just the skin to check.
        EXPECT_FALSE(c.Look.Attachments.empty()) << c.Id << " has no look";
        ExpectDrawable(c.Id, c.Look, *skeleton);
    }
    for (size_t i = 0; i < world->Rivals().Size(); ++i)
        ExpectDrawable(world->Rivals().At(i)->Id, world->Rivals().At(i)->Look, *skeleton);
}

// Maya at home and in the cafe, boutique and salon; Reina in the cafe and boutique.
TEST(CharacterLooks, EveryPlaceDrawsThePersonOfTheAsset) {
    const auto world = Core::Data::GameDatabase::LoadAll();
    for (const char* place :
         {"HarlemApartment", "UptownCafe", "VogueBoutique", "BlossomSalon", "RooftopGym", "Studio12"}) {
        SCOPED_TRACE(place);
        // A new engine for each place means that the people found below belong to this scene and
        // not to the one loaded before.
        testing_support::TestEngine eng;
        Scenes::RegisterAll(eng->Scenes());
        engine::Scene* scene = eng->Scenes().LoadNow(place);
        ASSERT_NE(scene, nullptr);
        // Shared by characters and rivals. Its ASSERT returns from the lambda alone, so a person
        // without an animation does not end the loop over the others. The front hair slot stands
        // for the hair colour, and alpha is not compared.
        const auto check = [&](const engine::skeleton::SkeletonAnimation* anim, const Core::Data::CharacterLook& look) {
            ASSERT_NE(anim, nullptr);
            EXPECT_EQ(anim->SkinName(), look.Skin);
            for (const auto& [slot, attachment] : look.Attachments)
                EXPECT_EQ(anim->AttachmentOn(slot), attachment) << slot;
            const auto hair = anim->SlotColor("hair_front");
            EXPECT_FLOAT_EQ(hair.r, look.HairColor.r);
            EXPECT_FLOAT_EQ(hair.g, look.HairColor.g);
            EXPECT_FLOAT_EQ(hair.b, look.HairColor.b);
        };
        const auto people = eng->FindObjectsOfType<Gameplay::Components::NPCharacter>(true);
        // Without this, a place that lost its people would pass, as the loop would have nothing to
        // check. Rivals get no such check, because not every place has one.
        EXPECT_FALSE(people.empty());
        for (auto* npc : people) {
            SCOPED_TRACE(npc->gameObject().name());
            ASSERT_TRUE(npc->data);
            check(npc->anim.Get(), npc->data->Look);
        }
        for (auto* rival : eng->FindObjectsOfType<Gameplay::Components::RivalCharacter>(true)) {
            ASSERT_TRUE(rival->dataEnemy);
            check(rival->anim.Get(), rival->dataEnemy->Look);
        }
    }
}

// The live show's invite list used to draw its own generic faces when it came first in a run.
TEST(CharacterLooks, APortraitIsTheLookWhicheverScreenDrawsItFirst) {
    testing_support::TestEngine eng;
    Scenes::RegisterAll(eng->Scenes());
    // The live show has to be the first scene loaded in this engine, since the test is about
    // portraits that are first drawn there.
    ASSERT_NE(eng->Scenes().LoadNow("LiveGame"), nullptr);
    const auto world = Core::Data::GameDatabase::LoadAll();
    const auto reina = world->Find<Core::Data::SO::Rival>("reina");
    const auto maya = world->Find<Core::Data::SO::NPCharacter>("maya");
    for (const auto& [icon, look] : {std::pair{reina->Icon, reina->Look}, std::pair{maya->Icon, maya->Look}}) {
        SCOPED_TRACE(icon);
        const auto* sprite = engine::render::SpriteRegistry::Find(icon);
        ASSERT_NE(sprite, nullptr);
        bool hair = false, face = false;
        // The look names a skin rather than a colour, so the expected face tone is derived from
        // that skin through the skeleton.
        const auto tone = Scenes::FaceTone(*Skeleton(), look.Skin);
        // The flags gather over the layers because hair and face may be separate ones. Colours are
        // compared exactly, so a tinted or rounded colour would not count as the look's.
        for (const auto& layer : sprite->Layers()) {
            hair = hair || (layer.color.r == look.HairColor.r && layer.color.g == look.HairColor.g &&
                            layer.color.b == look.HairColor.b);
            face = face || (layer.color.r == tone.r && layer.color.g == tone.g && layer.color.b == tone.b);
        }
        EXPECT_TRUE(hair) << "the portrait's hair is not the look's";
        EXPECT_TRUE(face) << "the portrait's face is not the look's skin";
    }
}

}  // namespace
