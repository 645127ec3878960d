// What the live show's code indexes by position or finds by name, checked on the built scene and
// its assets, so an authoring slip fails here rather than in a show.
#include "engine/core/Resources.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRegistry.h"
#include "game/core/data/Layers.h"
#include "game/core/data/VibeUtil.h"
#include "game/gameplay/components/ContentInviteFriend.h"
#include "game/gameplay/components/SelectStageLive.h"
#include "game/gameplay/contexts/LiveGame.h"
#include "game/gameplay/services/TargetTapManager.h"
#include "game/scenes/LivePrefabs.h"
#include "game/scenes/LiveScene.h"
#include "tests/support/TestEngine.h"

#include <gtest/gtest.h>

namespace {

namespace Core = Tessarin::Corvantine::Core;
namespace Scenes = Tessarin::Corvantine::Scenes;
using engine::GameObject;
using engine::render::SpriteRegistry;
using Tessarin::Scripts::Runtime::Gameplay::Contexts::LiveGame;
using testing_support::TestEngine;

// Builds the real live scene afresh for each test and inspects it as loaded, without running
// frames, so the values seen are the authored ones and not the result of play.
class LiveAuthoredScene : public ::testing::Test {
protected:
    void SetUp() override {
        // The builder has to be registered under the name before LoadNow asks for it.
        eng->Scenes().Register("LiveGame", Scenes::BuildLiveGame);
        eng->Scenes().LoadNow("LiveGame");
        live = eng.Find("LiveGame")->GetComponent<LiveGame>();
        // A fatal failure in SetUp makes the test framework skip the test body, so the tests can
        // use live, dataLive and content without checking them again.
        ASSERT_NE(live, nullptr);
        ASSERT_TRUE(live->dataLive && live->content);
    }
    TestEngine eng;
    LiveGame* live = nullptr;
};

TEST_F(LiveAuthoredScene, TimesTextsAndPicturesTheShowDrawsFrom) {
    const auto& c = *live->content;
    EXPECT_GT(live->gameTimeSec, 0);
    EXPECT_GT(live->spawnTimeMinSec, 0);
    EXPECT_GT(live->spawnTimeMinSecComment, 0);
    // Equal bounds are accepted and simply give a fixed spawn time; only a maximum below the
    // minimum fails.
    EXPECT_GE(live->spawnTimeMaxSec, live->spawnTimeMinSec);
    EXPECT_FALSE(c.Usernames.empty());
    EXPECT_FALSE(c.IconProfiles.empty());
    for (const auto& comments : c.Comments) EXPECT_FALSE(comments.empty());
    for (const auto& icon : c.IconProfiles) EXPECT_NE(SpriteRegistry::Find(icon), nullptr) << icon;
    for (const auto* list :
         {&live->rankSprites, &live->textRankSprites, &live->shineBaseSprites, &live->shineFrontSprite}) {
        // One picture per rank, indexed 0 for D to 5 for S+. With five entries, a show ending at
        // S+ would read past the end.
        ASSERT_EQ(list->size(), 6u);
        for (const auto* sprite : *list) EXPECT_NE(sprite, nullptr);
    }
    for (const auto* s : {live->plusSprite, live->sameTagSprite, live->notSameTagSprite, live->likeSprite})
        EXPECT_NE(s, nullptr);
}

TEST_F(LiveAuthoredScene, StagesFitTheRankRule) {
    for (const auto& stage : live->dataLive->StatStages) {
        SCOPED_TRACE(stage.NameStage);
        EXPECT_EQ(stage.AttributeStats.size(), 3u);
        // One threshold per rank D to S+, ascending; entry 0 pays nothing since D is never new.
        ASSERT_EQ(stage.ContentDataLive.size(), 6u);
        // Starts at 1 because each entry is compared with the one before. Entry r - 1 is where
        // rank r begins and entry r is where it ends, so two equal thresholds would leave that
        // rank unreachable: with 100 and 100, a show goes from D straight to B.
        for (size_t r = 1; r < 6; ++r)
            EXPECT_GT(stage.ContentDataLive[r].TargetLike, stage.ContentDataLive[r - 1].TargetLike);
        EXPECT_GT(stage.ContentDataLive[0].TargetLike, 0);  // rank D is reachable
        EXPECT_EQ(stage.ContentDataLive[0].RewardFollowers, 0);
        EXPECT_NE(SpriteRegistry::Find(stage.BackgroundStage), nullptr);
        EXPECT_NE(SpriteRegistry::Find(stage.BackgroundWorldSpace), nullptr);
    }
}

TEST_F(LiveAuthoredScene, CardsFollowTheStagesInOrder) {
    const auto& stages = live->dataLive->StatStages;
    ASSERT_FALSE(live->stagesLive.empty());
    // Card i stands for stage i, so there may be stages without a card but no card without a
    // stage.
    EXPECT_LE(live->stagesLive.size(), stages.size());
    std::vector<SelectStageLive*> underParent;
    // The true argument includes inactive cards, so a hidden one still counts towards the order.
    live->parentStages->gameObject().GetComponentsInChildren(underParent, true);
    ASSERT_EQ(underParent.size(), live->stagesLive.size());
    for (size_t i = 0; i < underParent.size(); ++i) {
        SCOPED_TRACE(i);
        auto* card = live->stagesLive[i].Get();
        // The list and the hierarchy must agree in order as well as in size; swapping two cards
        // under the parent alone would fail here.
        EXPECT_EQ(card, underParent[i]);
        EXPECT_EQ(card->Index, static_cast<int>(i));
        EXPECT_EQ(card->TagsTexts.size(), stages[i].TagsStages.size());
        // Cards 0 and 1 are built unlocked, and every card from index 2 on is built locked.
        EXPECT_EQ(card->IsLocked(), i >= 2);  // card 1 locks by the record of card 0
        EXPECT_EQ(card->NPCImage.size(), 3u);
    }
    EXPECT_EQ(live->UsedNPCImagesA.size(), 3u);
    EXPECT_EQ(live->UsedNPCImagesB.size(), 3u);
}

TEST_F(LiveAuthoredScene, TemplatesHoldWhatTheShowFinds) {
    // Templates are checked on a built instance placed in the first loaded scene. The children are
    // looked up by exact name, so renaming one in the template fails here.
    GameObject& comment = live->prefabComment.Build(*eng->Scenes().Loaded().front());
    for (const char* child : {"Username", "Comment"}) {
        ASSERT_NE(comment.Find(child), nullptr) << child;
        EXPECT_NE(comment.Find(child)->GetComponent<engine::ui::Text>(), nullptr) << child;
    }
    ASSERT_NE(comment.Find("Icon"), nullptr);
    EXPECT_NE(comment.Find("Icon")->GetComponent<engine::ui::Image>(), nullptr);
    EXPECT_NE(comment.GetComponent<engine::ui::CanvasGroup>(), nullptr);

    auto* targets = eng.Find("TargetTapManager")->GetComponent<TargetTapManager>();
    GameObject& target = targets->prefabTarget.Build(*eng->Scenes().Loaded().front());
    // The object's layer is an index while CLICKABLE is a bit mask, hence the shift: layer 3
    // becomes 8 and is then tested against the mask.
    EXPECT_NE((1 << target.layer) & Core::Data::Layers::CLICKABLE, 0);
    EXPECT_NE(target.GetComponent<engine::physics::Collider2D>(), nullptr);
    ASSERT_FALSE(target.Children().empty());
    // The canvas group is expected on the first child, so putting another child ahead of it in the
    // template breaks this even if nothing is removed.
    EXPECT_NE(target.Children().front()->GetComponent<engine::ui::CanvasGroup>(), nullptr);
    std::vector<engine::ui::Image*> images;
    target.GetComponentsInChildren(images, true);
    // The Timer image may sit at any depth and may be inactive; just its name and its Image
    // component count.
    EXPECT_TRUE(std::any_of(images.begin(), images.end(), [](auto* i) { return i->gameObject().name() == "Timer"; }));

    GameObject& row = live->friendPrefab.Build(*eng->Scenes().Loaded().front());
    auto* invite = row.GetComponent<ContentInviteFriend>();
    ASSERT_NE(invite, nullptr);
    // Stops on a null sprite, since the comparison below would otherwise pass with null on both
    // sides.
    ASSERT_NE(invite->AddedSprite, nullptr);
    // Despite the field's name, a fresh row already carries AddedSprite while ShowsInvited is
    // false, so that sprite alone does not mean the friend was invited.
    EXPECT_EQ(invite->AddButtonImage->sprite, invite->AddedSprite);
    EXPECT_FALSE(invite->ShowsInvited());
    // Every invitable character has a theme for each mark of the row.
    ASSERT_FALSE(live->npcCharacters.empty());
    for (const auto& npc : live->npcCharacters) {
        // A row with two marks needs a character with at least two themes set; extra themes are
        // fine.
        EXPECT_GE(Core::Data::VibeUtil::GetSetFlags(npc->Vibe).size(), invite->TagsImage.size()) << npc->Id;
        EXPECT_NE(SpriteRegistry::Find(npc->Icon), nullptr) << npc->Id;
    }
    // Equal counts show that no character listed in the content was lost when the scene built its
    // own list.
    EXPECT_EQ(live->npcCharacters.size(), live->content->Characters.size());
}

// Needs no engine or scene: it damages the shipped JSON in memory and checks that the loader
// refuses it.
TEST(LiveShowContentTest, ListsTheShowIndexesMustNotBeEmpty) {
    const auto doc = engine::Resources::ReadJson(Core::LiveShowContent::Path);
    struct Case {
        const char* field;
        engine::Json value;
    };
    // The last case is not an empty list: one rank sprite is present, but the ranks need six, so a
    // wrong length must be refused as well.
    const Case cases[] = {{"Usernames", engine::Json::array()},
                          {"CommentNegatives", engine::Json::array()},
                          {"GameTimeSec", 0},
                          {"SpawnTimeMinSec", 0},
                          {"RankSprites", engine::Json::array({"a"})}};
    for (const auto& c : cases) {
        // A fresh copy for each case, so exactly one field is wrong and the error can be tied to
        // it.
        auto broken = doc;
        broken[c.field] = c.value;
        try {
            Core::LiveShowContent::FromJson(engine::JsonReader(broken, "live/LiveShow.json"));
            // Reached only if FromJson returns normally. The failure is not fatal, so the
            // remaining fields are still tried.
            ADD_FAILURE() << c.field << " was accepted";
        } catch (const engine::AssetError& e) {
            // The error has to repeat the file name given to the reader and mention the broken
            // field, so that whoever edits the asset can find the mistake.
            EXPECT_EQ(e.File(), "live/LiveShow.json");
            EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
        }
    }
}

}  // namespace
