// Conversations played by the dialogue player of the rooftop gym, with Barnes's authored talks:
// typing and taps, the player's name, choices by story step, task offers, unmet needs, daily
// talks, and its mended faults.
#include "engine/render/RichText.h"
#include "game/core/data/GameState.h"
#include "game/core/data/so/DialogueDaily.h"
#include "game/core/data/so/DialogueTask.h"
#include "game/core/data/so/DialogueTopicPicker.h"
#include "game/core/services/DBG.h"
#include "game/gameplay/services/DialogueController.h"
#include "game/gameplay/services/TaskHandler.h"
#include "tests/game/places/CityPlaceFixture.h"

namespace city_places {
namespace {

using namespace TC::Gameplay::Services;
using engine::render::RichText;
using TC::Core::Data::Actor;
using TC::Core::Data::Attribute;
using TC::Core::System::EventHandler;
namespace SO = TC::Core::Data::SO;

class DialogueTest : public CityPlaceFixture {
protected:
    explicit DialogueTest(testing_support::TestEngineOptions options = {}) : CityPlaceFixture(std::move(options)) {}
    // Barnes not met yet, while the player explores the district.
    void SetUp() override {
        Open("RooftopGym",
             [](PlayerDataManager& p) { p.Data().GameState = static_cast<int32_t>(GameState::ExploreHarlem); });
    }
    DialogueController& D() { return Service<DialogueController>(); }
    void SetStep(GameState step) { Player().Data().GameState = static_cast<int32_t>(step); }
    DialoguePtr Asset(const std::string& id) {
        auto d = Place()->database->Find<SO::Dialogue>(id);
        EXPECT_TRUE(d) << id;
        return d;
    }
    std::string Shown(size_t box = 0) { return D().boxes[box].Text->text; }
    std::string Title(size_t box = 0) { return D().boxes[box].Title->text; }
    bool NextHintShown(size_t box) {
        auto* hint = D().boxes[box].Root->Find("NextHint");
        return hint && hint->activeInHierarchy();
    }
    void Release() {
        (*eng)->Input().PressAt({270, 300});
        eng->Frames(1);
        (*eng)->Input().ReleaseAt({270, 300});
        eng->Frames(1);
    }
    void FinishLine() {
        ASSERT_TRUE(eng->Until([&] { return D().State() == ScrollState::finished; }, 600));
    }
    std::vector<std::string> VisibleChoiceTexts() {
        std::vector<std::string> out;
        for (auto& b : D().choiceButtons)
            if (b->gameObject().activeInHierarchy())
                out.push_back(
                    RichText::PlainText(b->gameObject().Find("Label")->GetComponent<engine::ui::Text>()->text));
        return out;
    }
    // A dialogue made in code, spoken by `speaker`, with a choice per entry of `next`.
    static std::shared_ptr<SO::Dialogue> Made(Actor speaker, std::vector<DialoguePtr> next = {},
                                              std::vector<std::string> texts = {}) {
        auto d = std::make_shared<SO::Dialogue>();
        d->Id = "made";
        SO::DialogueNode node;
        node.Text = "A line.";
        node.Speaker = speaker;
        d->Nodes.push_back(node);
        for (size_t i = 0; i < next.size(); ++i) {
            SO::StoryBranch b;
            b.Text = i < texts.size() ? texts[i] : "Go";
            b.NextSequence = SO::AssetRef<SO::Dialogue>(next[i]->Id);
            b.NextSequence.Link(next[i]);
            d->Branches.push_back(b);
        }
        return d;
    }
};

class DrawnDialogueTest : public DialogueTest {
protected:
    DrawnDialogueTest() : DialogueTest(testing_support::DrawingOptions()) {}
};

TEST_F(DrawnDialogueTest, TapWhileTypingCompletesTheLineAndTheNextTapAdvancesToTheEnd) {
    Player().Data().DisplayName = "Ava";
    SetStep(GameState::TyBarnesTask);  // his task's step: the talk ends on its offer
    auto& starts = Record<DialogStart>();
    auto& ends = Record<DialogEnd>();
    bool hiddenAtEnd = false;
    auto& listener = (*eng)->Scenes().PersistentScene().CreateObject("EndWatch").AddComponent<Listener>();
    Place()->Subscribe(EventHandler<DialogEnd>(
        &listener, "hidden", [&](const DialogEnd&) { hiddenAtEnd = !D().gameObject().activeInHierarchy(); }));
    ASSERT_TRUE(TapCharacter("Barnes"));  // the walk-up, then his first talk
    ASSERT_TRUE(eng->Until([&] { return !starts.empty(); }, 600));
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(starts[0].Dialog->Id, "barnes_intro");
    EXPECT_EQ(D().State(), ScrollState::scrolling);
    eng->Frames(12);
    EXPECT_NE(Shown().find(DialogueController::TypingMark), std::string::npos);
    EXPECT_EQ(Title(), "Ty Barnes");
    EXPECT_FALSE(NextHintShown(0)) << "no 'tap to go on' while the line types";
    Shot("dialogue_typing");

    Release();  // completes the line within one step
    EXPECT_EQ(D().State(), ScrollState::finished);
    EXPECT_EQ(Shown(), "New face! You here to train or to film?");
    eng->Frames(1);
    EXPECT_TRUE(NextHintShown(0)) << "the finished line shows that a tap goes on";
    Shot("dialogue_line_done");
    Release();  // the next line, the player's, in the flipped box
    EXPECT_EQ(D().CurrentNodeIndex(), 1);
    EXPECT_TRUE(D().boxes[1].Root->activeSelf());
    EXPECT_FALSE(D().boxes[0].Root->activeSelf());
    EXPECT_EQ(Title(1), "Ava");
    FinishLine();
    Release();
    FinishLine();
    // His first talk ends on his offer: the task, then "Cancel" on the last button.
    EXPECT_EQ(VisibleChoiceTexts(), (std::vector<std::string>{"Training session", "Cancel"}));
    eng->Frames(1);
    EXPECT_FALSE(NextHintShown(1)) << "waiting choices need a choice, not a tap";
    Shot("dialogue_choices");
    Release();  // waiting on the buttons: nothing
    EXPECT_TRUE(D().gameObject().activeInHierarchy());
    EXPECT_TRUE(ends.empty());
    ASSERT_TRUE(Tap("Choice3"));
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(hiddenAtEnd);
    EXPECT_EQ(ends[0].Dialog->Id, "barnes_intro");
    EXPECT_FALSE(ends[0].Task);
    EXPECT_FALSE(ends[0].DailyChat);
    ASSERT_TRUE(eng->Until([&] { return Place()->SceneState() == SceneState::Active; }, 240));
}

TEST_F(DialogueTest, ChoicesLeadingToATaskOfferAppearFromTheStoryStepAfterLive) {
    // A plain choice and one into Barnes's first talk, which ends on his offer.
    const auto talk =
        Made(Actor::TyBarnes, {Asset("barnes_intro"), Asset("barnes_goodbye")}, {"Any work for me?", "Just saying hi"});
    for (const auto& [step, expected] : std::vector<std::pair<GameState, std::vector<std::string>>>{
             {GameState::LiveReady, {"Just saying hi"}},
             {GameState::AfterLive, {"Any work for me?", "Just saying hi"}}}) {
        Player().Data().GameState = static_cast<int32_t>(step);
        D().StartNewDialogue(talk, false);
        FinishLine();
        EXPECT_EQ(VisibleChoiceTexts(), expected) << static_cast<int>(step);
        D().CancelResponse();
    }

    // A plain choice follows its branch into that talk, which ends the conversation.
    auto& ends = Record<DialogEnd>();
    auto& responses = Record<ResponseTrigger>();
    Player().Data().DisplayName = "Ava";
    D().StartNewDialogue(talk, false);
    FinishLine();
    ASSERT_TRUE(Tap("Choice1"));
    ASSERT_EQ(responses.size(), 1u);
    EXPECT_EQ(responses[0].Index, 1);
    FinishLine();
    EXPECT_EQ(Shown(), "See you around, Ava.");
    Release();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].Dialog->Id, "barnes_goodbye");
    EXPECT_FALSE(ends[0].Task);
}

TEST_F(DialogueTest, TaskOfferListsTasksWithCancelLastAndEndsOnUnmetNeedsWithoutItsLines) {
    auto& ends = Record<DialogEnd>();
    SetStep(GameState::DeonTask);           // both chain tasks are offered by now
    Player().AddStat(Attribute::Exp, 100);  // level 2: Barnes's training is within reach, Deon's shoot (3) is not
    ASSERT_EQ(Player().GetCurrencyAmount(Attribute::Level), 2);
    const auto offers = Made(Actor::TyBarnes, {Asset("barnes_task_offer"), Asset("deon_task_offer")});
    D().StartNewDialogue(offers, false);
    FinishLine();
    EXPECT_TRUE(D().TaskOfferShown());
    EXPECT_EQ(VisibleChoiceTexts(), (std::vector<std::string>{"Training session", "Photo shoot", "Cancel"}));
    // Met needs in pink, unmet in yellow, cancel in white.
    EXPECT_EQ(D().choiceButtons[0]->targetGraphic->color, D().spriteButtons[0]);
    EXPECT_EQ(D().choiceButtons[1]->targetGraphic->color, D().spriteButtons[3]);
    EXPECT_EQ(D().choiceButtons[3]->targetGraphic->color, D().spriteButtons[1]);

    ASSERT_TRUE(Tap("Choice3"));  // "Cancel" has its own way out
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].Task);
    eng->Seconds(1);

    D().StartNewDialogue(offers, false);
    FinishLine();
    ASSERT_TRUE(Tap("Choice1"));  // the photo shoot needs level 3
    ASSERT_EQ(ends.size(), 2u);
    ASSERT_TRUE(ends[1].Task);
    EXPECT_EQ(ends[1].Task->Id, "studio_photo_shoot");
    ASSERT_TRUE(ends[1].DialogStatNotMet);
    EXPECT_EQ(ends[1].DialogStatNotMet->Id.rfind("deon_not_ready_", 0), 0u) << ends[1].DialogStatNotMet->Id;
    EXPECT_FALSE(ends[1].DailyChat);
    EXPECT_FALSE(D().gameObject().activeInHierarchy());
    EXPECT_EQ(Shown(), "");
    eng->Frames(1);
    auto& panels = Service<TaskHandler>();
    ASSERT_TRUE(panels.rootDetail->activeSelf());  // the place opened the offer
    panels.CloseDetail();                          // and it closes into the "not yet"
    const std::string notYet = ends[1].DialogStatNotMet->Id;
    EXPECT_TRUE(eng->Until(
        [&] {
            return D().currentDialogue && D().currentDialogue->Id == notYet && D().State() == ScrollState::finished;
        },
        600))
        << D().currentDialogue->Id;
}

TEST_F(DialogueTest, CancelEndsTheOfferEvenWhenABranchSitsAtTheCancelButtonsIndex) {
    auto& ends = Record<DialogEnd>();
    auto& responses = Record<ResponseTrigger>();
    SetStep(GameState::TyBarnesTask);
    const auto bye = Asset("barnes_goodbye");
    // Four branches for four buttons: the last is a plain talk at the index "Cancel" uses.
    D().StartNewDialogue(Made(Actor::TyBarnes, {Asset("barnes_task_offer"), bye, bye, bye}), false);
    FinishLine();
    EXPECT_EQ(VisibleChoiceTexts(), (std::vector<std::string>{"Training session", "Cancel"}));
    ASSERT_TRUE(Tap("Choice3"));
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].Dialog->Id, "made");
    EXPECT_TRUE(responses.empty());
}

TEST_F(DialogueTest, DailyTalkContinuesWithThePickerOfTheFriendLevelAndItsTopicOfTheDay) {
    auto& starts = Record<DialogStart>();
    auto& ends = Record<DialogEnd>();
    Player().Data().DisplayName = "Ava";
    SetStep(GameState::TyBarnesTask);
    Player().SetFriendLevel("barnes", 7);
    D().StartNewDialogue(Asset("barnes_daily"), false);
    FinishLine();
    EXPECT_EQ(Shown(), "Morning, Ava! Ready to sweat?");
    Release();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1].Dialog->Id, "barnes_topics_friend");
    const int topic = Player().GetDialogState("barnes");
    const auto picker = Place()->database->Find<SO::DialogueTopicPicker>("barnes_topics_friend");
    EXPECT_EQ(D().CurrentText(), picker->GetNextDialogue(topic)->Nodes[0].Text);
    // Every topic of his ends on his offer: "Cancel" ends the talk.
    while (ends.empty() && D().gameObject().activeInHierarchy() && !D().rootChoice->activeSelf()) {
        FinishLine();
        Release();
    }
    ASSERT_TRUE(D().TaskOfferShown());
    ASSERT_TRUE(Tap("Choice3"));
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].DailyChat);
}

// Each chain character's task is offered from that character's story step on, and still after
// the chain; before it the offer shows nothing, not even "Cancel", and a release ends the talk.
TEST_F(DialogueTest, AChainTaskIsOfferedFromItsCharactersStepOn) {
    struct Offer {
        const char* dialogue;
        const char* task;
        GameState step;
    };
    auto& ends = Record<DialogEnd>();
    for (const Offer& o : {Offer{"barnes_task_offer", "Training session", GameState::TyBarnesTask},
                           Offer{"kei_task_offer", "Vintage haul", GameState::KeiTask},
                           Offer{"deon_task_offer", "Photo shoot", GameState::DeonTask},
                           Offer{"lana_task_offer", "Recording session", GameState::LanaTask}}) {
        SCOPED_TRACE(o.dialogue);
        const auto talk = Made(Actor::TyBarnes, {Asset(o.dialogue)});
        const int at = static_cast<int>(o.step);
        for (const auto& [step, offered] :
             std::vector<std::pair<int, bool>>{{static_cast<int>(GameState::ExploreHarlem), false},
                                               {at - 1, false},
                                               {at, true},
                                               {static_cast<int>(GameState::GoToQueen), true}}) {
            SCOPED_TRACE(step);
            SetStep(static_cast<GameState>(step));
            const size_t before = ends.size();
            D().StartNewDialogue(talk, false);
            FinishLine();
            EXPECT_EQ(D().TaskOfferShown(), offered);
            if (offered) {
                EXPECT_EQ(VisibleChoiceTexts(), (std::vector<std::string>{o.task, "Cancel"}));
                D().CancelResponse();
            } else {
                EXPECT_TRUE(VisibleChoiceTexts().empty());
                EXPECT_FALSE(D().rootChoice->activeSelf());
                Release();
            }
            ASSERT_EQ(ends.size(), before + 1);
            EXPECT_FALSE(ends.back().Task);
        }
    }
}

TEST_F(DialogueTest, ConversationsWithNoWayOnEndInsteadOfLeavingAStuckBox) {
    auto& ends = Record<DialogEnd>();
    // Both choices lead to talks that end on an offer, hidden before AfterLive: it ends instead of waiting.
    const auto offer = Asset("barnes_intro");
    D().StartNewDialogue(Made(Actor::TyBarnes, {offer, offer}), false);
    FinishLine();
    EXPECT_EQ(D().VisibleChoices(), 0);
    Release();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(D().gameObject().activeInHierarchy());

    // A daily talk whose last line is the player's has no friend to read: it ends, with a warning.
    auto daily = std::make_shared<SO::DialogueDaily>();
    daily->Id = "made_daily";
    daily->Nodes = Made(Actor::Player)->Nodes;
    D().StartNewDialogue(daily, false);
    FinishLine();
    Release();
    ASSERT_EQ(ends.size(), 2u);
}

TEST_F(DialogueTest, ThePlayersNameShowsAsTypedAndTheTypingMarkNeverSplitsATagOrACharacter) {
    Player().Data().DisplayName = "<b>Zoë 🌟";
    auto line = Made(Actor::Player);
    line->Nodes[0].Text = "Hé <color=#FFAA00>[Player]</color>, ça va?";
    D().StartNewDialogue(line, false);
    const std::string whole = D().CurrentText();
    EXPECT_EQ(RichText::PlainText(whole), "Hé <b>Zoë 🌟, ça va?");
    EXPECT_EQ(RichText::PlainText(Title()), "<b>Zoë 🌟");
    // Every step of the typing shows the same characters; only the mark moves through them.
    while (D().State() == ScrollState::scrolling) {
        const std::string shown = Shown();
        const size_t mark = shown.find(DialogueController::TypingMark);
        if (mark != std::string::npos) {
            std::string without = shown;
            without.erase(mark, std::string(DialogueController::TypingMark).size());
            EXPECT_EQ(without, whole);
            EXPECT_EQ(RichText::PlainText(without), RichText::PlainText(whole));
        }
        eng->Frames(1);
    }
    EXPECT_EQ(Shown(), whole);
}

// Before the player has a name (the opening cut-scene), the player's lines show no empty name tag.
TEST_F(DialogueTest, ALineWithNoNameHidesTheNameTag) {
    Player().Data().DisplayName.clear();
    D().StartNewDialogue(Made(Actor::Player), false);
    engine::GameObject& tag = D().boxes[0].Title->gameObject().transform().Parent()->gameObject();
    EXPECT_FALSE(tag.activeSelf());
    Player().Data().DisplayName = "Ava";
    D().StartNewDialogue(Made(Actor::Player), false);
    EXPECT_TRUE(tag.activeSelf());
}

}  // namespace
}  // namespace city_places
