// Conversations played by the dialogue player of the test set: typing and taps, the player's
// name, choices by story step, task offers, unmet needs, daily talks, and its mended faults.
#include "engine/render/RichText.h"
#include "game/core/data/GameState.h"
#include "game/core/data/so/DialogueDaily.h"
#include "game/core/data/so/DialogueTask.h"
#include "game/core/services/DBG.h"
#include "game/gameplay/services/DialogueController.h"
#include "game/gameplay/services/TaskHandler.h"
#include "tests/game/gameplay/TestPlaceFixture.h"

namespace test_place {
namespace {

using namespace TC::Gameplay::Services;
using TC::Core::Data::GameState;
using engine::render::RichText;
namespace SO = TC::Core::Data::SO;

class DialogueTest : public TestPlaceFixture {
protected:
    explicit DialogueTest(testing_support::TestEngineOptions options = {}) : TestPlaceFixture(std::move(options)) {}
    DialogueController& D() { return Service<DialogueController>(); }
    DialoguePtr Asset(const std::string& id) { return Place()->database->Find<SO::Dialogue>(id); }
    std::string Shown(size_t box = 0) { return D().boxes[box].Text->text; }
    std::string Title(size_t box = 0) { return D().boxes[box].Title->text; }
    void Release() {
        eng->Input().PressAt({270, 300});
        eng.Frames(1);
        eng->Input().ReleaseAt({270, 300});
        eng.Frames(1);
    }
    void FinishLine() { ASSERT_TRUE(eng.Until([&] { return D().State() == ScrollState::finished; }, 600)); }
    std::vector<std::string> VisibleChoiceTexts() {
        std::vector<std::string> out;
        for (auto& b : D().choiceButtons)
            if (b->gameObject().activeInHierarchy())
                out.push_back(RichText::PlainText(b->gameObject().Find("Label")->GetComponent<engine::ui::Text>()->text));
        return out;
    }
    // A dialogue made in code, spoken by `speaker`, with choices leading to `next`.
    static std::shared_ptr<SO::Dialogue> Made(TC::Core::Data::Actor speaker, std::vector<DialoguePtr> next = {}) {
        auto d = std::make_shared<SO::Dialogue>();
        d->Id = "made";
        SO::DialogueNode node;
        node.Text = "A line.";
        node.Speaker = speaker;
        d->Nodes.push_back(node);
        for (auto& n : next) {
            SO::StoryBranch b;
            b.Text = "Go";
            b.NextSequence = SO::AssetRef<SO::Dialogue>(n->Id);
            b.NextSequence.Link(n);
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
    auto& starts = Record<DialogStart>();
    auto& ends = Record<DialogEnd>();
    bool hiddenAtEnd = false;
    auto& listener = eng->Scenes().PersistentScene().CreateObject("EndWatch").AddComponent<Listener>();
    Place()->Subscribe(EventHandler<DialogEnd>(&listener, "hidden", [&](const DialogEnd&) {
        hiddenAtEnd = !D().gameObject().activeInHierarchy();
    }));
    ASSERT_TRUE(Tap("Nova"));  // the tap that starts it does not also complete its first line
    ASSERT_EQ(starts.size(), 1u);
    EXPECT_EQ(D().State(), ScrollState::scrolling);
    eng.Frames(12);
    EXPECT_NE(Shown().find(DialogueController::TypingMark), std::string::npos);
    EXPECT_EQ(Title(), "Nova Liang");
    Shot("dialogue_typing");

    Release();  // completes the line within one step
    EXPECT_EQ(D().State(), ScrollState::finished);
    EXPECT_EQ(Shown(), "Hi Ava! Welcome to the <color=#FF8FC8>test set</color>.");
    Release();  // the next line, the player's, in the flipped box
    EXPECT_EQ(D().CurrentNodeIndex(), 1);
    EXPECT_TRUE(D().boxes[1].Root->activeSelf());
    EXPECT_FALSE(D().boxes[0].Root->activeSelf());
    EXPECT_EQ(Title(1), "Ava");
    FinishLine();
    Release();
    FinishLine();
    // Before the story reaches AfterLive the task offer's branch stays hidden: one choice.
    EXPECT_EQ(VisibleChoiceTexts(), std::vector<std::string>{"Just saying hi"});
    Shot("dialogue_choices");
    Release();  // waiting on the buttons: nothing
    EXPECT_TRUE(D().gameObject().activeInHierarchy());
    ASSERT_TRUE(Tap("Choice1"));
    FinishLine();
    EXPECT_NE(Shown().find("<b>Ava</b>"), std::string::npos);
    Release();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(hiddenAtEnd);
    EXPECT_EQ(ends[0].Dialog->Id, "test_chat");
    EXPECT_FALSE(ends[0].Task);
    EXPECT_FALSE(ends[0].DailyChat);
    EXPECT_EQ(Place()->SceneState(), TC::Core::System::SceneState::Active);
}

TEST_F(DialogueTest, ChoicesLeadingToATaskOfferAppearFromTheStoryStepAfterLive) {
    for (const auto& [step, expected] : std::vector<std::pair<GameState, std::vector<std::string>>>{
             {GameState::LiveReady, {"Just saying hi"}},
             {GameState::AfterLive, {"Any work for me?", "Just saying hi"}}}) {
        Player().Data().GameState = static_cast<int32_t>(step);
        D().StartNewDialogue(Asset("test_hello"), false);
        for (int line = 0; line < 3; ++line) {
            FinishLine();
            if (line < 2) Release();
        }
        EXPECT_EQ(VisibleChoiceTexts(), expected) << static_cast<int>(step);
        D().CancelResponse();
    }
}

TEST_F(DialogueTest, TaskOfferListsTasksWithCancelLastAndEndsOnUnmetNeedsWithoutItsLines) {
    auto& ends = Record<DialogEnd>();
    D().StartNewDialogue(Asset("test_offer"), false);
    FinishLine();
    EXPECT_TRUE(D().TaskOfferShown());
    EXPECT_EQ(VisibleChoiceTexts(), (std::vector<std::string>{"Photo shoot", "Magazine cover", "Cancel"}));
    // Met needs in pink, unmet in yellow, cancel in white.
    EXPECT_EQ(D().choiceButtons[0]->targetGraphic->color, D().spriteButtons[0]);
    EXPECT_EQ(D().choiceButtons[1]->targetGraphic->color, D().spriteButtons[3]);
    EXPECT_EQ(D().choiceButtons[3]->targetGraphic->color, D().spriteButtons[1]);

    ASSERT_TRUE(Tap("Choice3"));  // "Cancel" has its own way out
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(ends[0].Task);

    D().StartNewDialogue(Asset("test_offer"), false);
    FinishLine();
    ASSERT_TRUE(Tap("Choice1"));  // the magazine cover needs far more talent
    ASSERT_EQ(ends.size(), 2u);
    ASSERT_TRUE(ends[1].Task);
    EXPECT_EQ(ends[1].Task->Id, "test_big_shoot");
    ASSERT_TRUE(ends[1].DialogStatNotMet);
    EXPECT_TRUE(ends[1].DialogStatNotMet->Id.rfind("test_not_ready_", 0) == 0);
    EXPECT_FALSE(ends[1].DailyChat);
    EXPECT_FALSE(D().gameObject().activeInHierarchy());
    EXPECT_EQ(Shown(), "");
    eng.Frames(1);
    Service<TaskHandler>().CloseDetail();  // the offer the place opened closes into the "not yet"
    FinishLine();
    EXPECT_TRUE(D().CurrentText().rfind("Not yet", 0) == 0 || D().CurrentText().rfind("That one", 0) == 0) << D().CurrentText();
}

TEST_F(DialogueTest, CancelEndsTheOfferEvenWhenABranchSitsAtTheCancelButtonsIndex) {
    auto& ends = Record<DialogEnd>();
    auto& responses = Record<ResponseTrigger>();
    const auto chat = Asset("test_chat");
    // Four branches for four buttons: the last is a plain talk at the index "Cancel" uses.
    D().StartNewDialogue(Made(TC::Core::Data::Actor::ZoeDelgado, {Asset("test_offer_photo"), chat, chat, chat}), false);
    FinishLine();
    EXPECT_EQ(VisibleChoiceTexts(), (std::vector<std::string>{"Photo shoot", "Cancel"}));
    ASSERT_TRUE(Tap("Choice3"));
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0].Dialog->Id, "made");
    EXPECT_TRUE(responses.empty());
}

TEST_F(DialogueTest, DailyTalkContinuesWithThePickerOfTheFriendLevelAndItsTopicOfTheDay) {
    auto& starts = Record<DialogStart>();
    auto& ends = Record<DialogEnd>();
    Player().SetFriendLevel("maya", 7);
    D().StartNewDialogue(Asset("test_daily"), false);
    FinishLine();
    Release();
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[1].Dialog->Id, "maya_topics_friend");
    const int topic = Player().GetDialogState("maya");
    const auto picker = Place()->database->Find<SO::DialogueTopicPicker>("maya_topics_friend");
    EXPECT_EQ(D().CurrentText(), picker->GetNextDialogue(topic)->Nodes[0].Text);
    while (ends.empty() && D().gameObject().activeInHierarchy()) {
        FinishLine();
        Release();
    }
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_TRUE(ends[0].DailyChat);
}

TEST_F(DialogueTest, ConversationsWithNoWayOnEndInsteadOfLeavingAStuckBox) {
    auto& ends = Record<DialogEnd>();
    // Both choices lead to task offers, hidden before AfterLive: it ends instead of waiting.
    const auto offer = Asset("test_offer");
    D().StartNewDialogue(Made(TC::Core::Data::Actor::NovaLiang, {offer, offer}), false);
    FinishLine();
    EXPECT_EQ(D().VisibleChoices(), 0);
    Release();
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_FALSE(D().gameObject().activeInHierarchy());

    // A daily talk whose last line is the player's has no friend to read: it ends, with a warning.
    auto daily = std::make_shared<SO::DialogueDaily>();
    daily->Id = "made_daily";
    daily->Nodes = Made(TC::Core::Data::Actor::Player)->Nodes;
    D().StartNewDialogue(daily, false);
    FinishLine();
    Release();
    ASSERT_EQ(ends.size(), 2u);
}

TEST_F(DialogueTest, ThePlayersNameShowsAsTypedAndTheTypingMarkNeverSplitsATagOrACharacter) {
    Player().Data().DisplayName = "<b>Zoë 🌟";
    auto line = Made(TC::Core::Data::Actor::Player);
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
        eng.Frames(1);
    }
    EXPECT_EQ(Shown(), whole);
}

// Before the player has a name (the opening cut-scene), the player's lines show no empty name tag.
TEST_F(DialogueTest, ALineWithNoNameHidesTheNameTag) {
    Player().Data().DisplayName.clear();
    D().StartNewDialogue(Made(TC::Core::Data::Actor::Player), false);
    engine::GameObject& tag = D().boxes[0].Title->gameObject().transform().Parent()->gameObject();
    EXPECT_FALSE(tag.activeSelf());
    Player().Data().DisplayName = "Ava";
    D().StartNewDialogue(Made(TC::Core::Data::Actor::Player), false);
    EXPECT_TRUE(tag.activeSelf());
}

}  // namespace
}  // namespace test_place
