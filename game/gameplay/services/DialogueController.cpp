/*
 * Plays a conversation line by line, from the first box to the choice that leads on or ends it.
 * For each line StartDialogue settles which dialogue is meant, fills the speaker's box and starts
 * the typing routine; Tap then completes the line or moves to the next, and after the last one
 * follows a branch, waits for a choice or ends. currentDialogue, currentNodeIndex and scrollState
 * are the shared position that these steps read and move. The scene learns of progress through
 * DialogStart, CharTalk, ResponseTrigger and DialogEnd, and endings pass through EndAtOnce, which
 * resets and hides before it announces.
 */
#include "game/gameplay/services/DialogueController.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/RichText.h"
#include "game/core/data/GameState.h"
#include "game/core/data/so/DialogueDaily.h"
#include "game/core/data/so/DialogueRandomizer.h"
#include "game/core/data/so/DialogueTask.h"
#include "game/core/data/so/DialogueTopicPicker.h"
#include "game/core/data/so/Task.h"
#include "game/core/services/AudioManager.h"
#include "game/core/services/DBG.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/services/TaskManager.h"
#include "game/core/system/BaseContext.h"
#include "game/core/system/GameInstance.h"
#include "game/gameplay/components/CharTalk.h"

#include <algorithm>

namespace Tessarin::Corvantine::Gameplay::Services {

using Core::Data::Actor;
using Core::Data::ButtonType;
using Core::Data::GameState;
using Core::Services::DBG;
using Core::System::ClickType;
using Core::System::EventHandler;
using Core::System::GameInstance;
using Core::System::InputClick;
using engine::render::RichText;
namespace SO = Core::Data::SO;

void DialogueController::StartService(Core::System::BaseContext& ctx) {
    BaseService::StartService(ctx);
    GameInstance* app = GameInstance::Instance();
    // Input comes over the application's bus, not the scene's, so EndService has to unsubscribe
    // there too.
    if (app) app->Subscribe(EventHandler<InputClick>(this, &DialogueController::OnInputClick));
    for (auto& box : boxes)
        if (auto* root = box.Root.Get()) root->SetActive(false);
    HideChoices();
    if (auto* r = rootChoice.Get()) r->SetActive(false);
    if (auto* b = blocker.Get()) b->SetActive(false);
    for (size_t i = 0; i < choiceButtons.size(); ++i) {
        if (auto* button = choiceButtons[i].Get()) {
            const auto index = static_cast<int32_t>(i);
            // The button's listener holds a Ref and checks it on each click, so it does not rely
            // on the controller still being there.
            engine::Ref<DialogueController> self(this);
            button->AddListener([self, index] {
                if (auto* d = self.Get()) d->OnChoice(index);
            });
        }
    }
    if (app) {
        playerDataMgr = app->Get<Core::Services::PlayerDataManager>();
        taskManager = app->Get<Core::Services::TaskManager>();
        audioManager = app->Get<Core::AudioManager>();
    }
    SetReady();
}

void DialogueController::EndService() {
    if (auto* app = GameInstance::Instance())
        app->Unsubscribe(EventHandler<InputClick>(this, &DialogueController::OnInputClick));
}

void DialogueController::OnInputClick(InputClick click) {
    // Only the release counts, so one press and release makes one tap.
    if (click.ClickType == ClickType::ClickUp) Tap();
}

void DialogueController::StartNewDialogue(DialoguePtr newData, bool isDailyChitchat) {
    currentDialogue = std::move(newData);
    currentNodeIndex = 0;
    dailyChitchat = isDailyChitchat;
    // The announcement carries the dialogue as it was handed in. If that is a randomizer or topic
    // picker, the one really played is chosen afterwards, in StartDialogue.
    if (auto* ctx = Context()) ctx->Trigger(DialogStart(currentDialogue));
    StartDialogue();
}

bool DialogueController::MeetsRequirements(const SO::Task& task) const {
    auto* pdm = playerDataMgr.Get();
    // Reaching the value exactly is enough: a need of 5 passes at 5 and fails at 4. Without player
    // data any need fails, while a task without needs still passes.
    for (const auto& need : task.RequiredStats)
        if (!pdm || pdm->GetStat(need.Type, true) < need.Value) return false;
    return true;
}

// One level of indirection per line: a randomizer, a topic picker or a task offer whose needs
// the player misses. False when the conversation ended here.
bool DialogueController::ResolveDialogue() {
    // This runs again for every line. The pick replaces currentDialogue, so later lines continue
    // in the chosen dialogue instead of drawing a new one.
    if (const auto* randomizer = dynamic_cast<const SO::DialogueRandomizer*>(currentDialogue.get())) {
        currentDialogue = randomizer->GetNextDialogue();
    } else if (const auto* picker = dynamic_cast<const SO::DialogueTopicPicker*>(currentDialogue.get())) {
        auto* pdm = playerDataMgr.Get();
        // The topic depends on how far the player is with the last friendly speaker. lastCharacter
        // outlives a single conversation, but a rival's line empties it.
        if (!lastCharacter || !pdm) {
            DBG::Warning("Topic picker " + picker->Id + " has no friendly speaker before it; ending the conversation");
            EndDialogue();
            return false;
        }
        currentDialogue = picker->GetNextDialogue(pdm->GetDialogState(lastCharacter->Id));
    } else if (const auto* offer = dynamic_cast<const SO::DialogueTask*>(currentDialogue.get())) {
        if (const auto task = offer->AssociatedTask.Get(); task && !MeetsRequirements(*task)) {
            // The offer is refused before any of its lines show. The follow-up dialogue is not
            // started here but travels with DialogEnd for a listener to use.
            const auto notMet = offer->NotMetDialogs.Get();
            EndAtOnce(task, false, notMet ? notMet->GetNextDialogue() : nullptr);
            return false;
        }
    }
    if (!currentDialogue) {
        DBG::Warning("A dialogue led to nothing to play; ending the conversation");
        EndAtOnce(nullptr, dailyChitchat, nullptr);
        return false;
    }
    return true;
}

void DialogueController::StartDialogue() {
    // The previous line's routine has to go first, or two routines would write to the text and
    // advance the same index.
    if (typing) StopRoutine(typing);
    if (!ResolveDialogue()) return;
    // While idle, Tap does nothing, so the new line cannot be skipped before its typing has begun.
    scrollState = ScrollState::idle;
    // A dialogue without lines ends here, before the blocker or a box appears.
    if (currentNodeIndex >= static_cast<int32_t>(currentDialogue->Nodes.size())) {
        EndDialogue();
        return;
    }
    if (auto* b = blocker.Get()) b->SetActive(true);
    gameObject().SetActive(true);
    const SO::DialogueNode& node = currentDialogue->Nodes[static_cast<size_t>(currentNodeIndex)];
    currentText = ParsingText(node.Text);

    // A flipped line uses the second box, any other the first; the rest are hidden, so only one
    // speaker's box shows.
    const size_t boxIndex = node.Flip ? 1 : 0;
    for (size_t i = 0; i < boxes.size(); ++i)
        if (auto* root = boxes[i].Root.Get()) root->SetActive(i == boxIndex);
    if (boxIndex < boxes.size()) {
        textContent = boxes[boxIndex].Text;
        userTitle = boxes[boxIndex].Title;
    }
    std::string title;
    if (node.Speaker == Actor::Player) {
        title = PlayerName();
    } else {
        // A player's line leaves lastCharacter alone, so a talk that closes with the player
        // speaking still knows whose friendship to read. For a rival the lookup gives null and the
        // name comes from the rivals instead.
        lastCharacter = GetNPCName(node.Speaker);
        title = lastCharacter ? lastCharacter->DisplayName : GetRivalName(node.Speaker);
    }
    if (auto* t = userTitle.Get()) {
        t->text = RichText::Escape(title);
        // A line nobody is named for (the player before having a name) shows no empty name tag.
        if (engine::Transform* tag = t->gameObject().transform().Parent(); tag && tag->gameObject().name() == "NameTag")
            tag->gameObject().SetActive(!title.empty());
    }
    if (auto* t = textContent.Get()) t->text.clear();
    if (auto* ctx = Context()) ctx->Trigger(CharTalk(node.Speaker, currentDialogue, currentNodeIndex));
    // Noted before typing starts, so that Tap can tell the release that opened this line from a
    // later one.
    lineStartFrame = engine().Clock().frameCount;
    typing = StartRoutine(StartScrollingText());
}

engine::Routine DialogueController::StartScrollingText() {
    if (engine().Clock().timeScale == 0) {
        // Time stands still: the line shows whole at once rather than typing for ever.
        ShowText(currentText);
        scrollState = ScrollState::finished;
        if (currentNodeIndex + 1 >= static_cast<int32_t>(currentDialogue->Nodes.size())) SetupChoices();
        co_return;
    }
    if (auto* audio = audioManager.Get(); audio && !nextDialogueSound.empty()) audio->PlaySFX(nextDialogueSound, 1);
    currentTextIndex = 0;
    scrollState = ScrollState::scrolling;
    // Progress is counted in UTF-16 units, so a character outside the basic plane, such as most
    // emoji, takes two steps.
    const size_t length = RichText::Utf16Length(currentText);
    // A five-letter line takes five steps, the first with the mark before the first letter. Tap
    // finishes a line early by setting the index to the length, which ends this loop when the
    // routine next wakes.
    while (currentTextIndex < length) {
        // The mark hides the rest of the line, which keeps its place; it never splits a tag or
        // a character.
        const size_t at = RichText::MarkOffset(currentText, RichText::Utf8Offset(currentText, currentTextIndex));
        shownText.assign(currentText, 0, at);
        shownText.append(TypingMark);
        shownText.append(currentText, at, std::string::npos);
        ShowText(shownText);
        ++currentTextIndex;
        co_await engine::Seconds(StepTime);
    }
    ShowText(currentText);
    scrollState = ScrollState::finished;
    // Choices belong to the last line only; earlier ones just wait for the next tap.
    if (currentNodeIndex + 1 < static_cast<int32_t>(currentDialogue->Nodes.size())) co_return;
    SetupChoices();
}

void DialogueController::SetupChoices() {
    HideChoices();
    visibleChoices = 0;
    taskOfferMode = currentDialogue->IsTaskDialogue();
    const auto& branches = currentDialogue->Branches;
    const int32_t buttons = static_cast<int32_t>(choiceButtons.size());
    if (taskOfferMode) {
        auto* tm = taskManager.Get();
        bool offered = false;
        // The last button is kept for Cancel: with four buttons, offers can fill 0 to 2 and Cancel
        // takes 3.
        for (size_t i = 0; i < branches.size() && static_cast<int32_t>(i) < buttons - 1; ++i) {
            const auto offer = std::dynamic_pointer_cast<const SO::DialogueTask>(branches[i].NextSequence.Get());
            const auto task = offer ? offer->AssociatedTask.Get() : nullptr;
            if (!task || (tm && !tm->IsOffered(*task))) continue;
            // Set before the check for running tasks: a task already in progress gets no button of
            // its own but still keeps Cancel on screen. Without a task manager every task counts
            // as offered.
            offered = true;
            if (tm && tm->IsInProgress(*task)) continue;
            // Unmet needs change only the colour; the offer can still be chosen, and
            // ResolveDialogue then turns it down.
            SetChoiceText(static_cast<int32_t>(i), task->DisplayName,
                          MeetsRequirements(*task) ? ButtonType::Pink : ButtonType::Yellow);
        }
        // A chain task before its story step is no offer at all: no "Cancel" either, and the
        // next release ends the talk as after any last line.
        taskOfferMode = offered;
        if (!offered) return;
        if (auto* r = rootChoice.Get()) r->SetActive(true);
        if (buttons > 0) SetChoiceText(buttons - 1, "Cancel", ButtonType::White);
        return;
    }
    if (branches.size() == 1) return;  // the next release follows it
    if (!branches.empty())
        if (auto* r = rootChoice.Get()) r->SetActive(true);
    auto* pdm = playerDataMgr.Get();
    // Until the game is past LiveReady, choices that lead into a task dialogue stay hidden, and so
    // they do without player data. Button i always stands for branch i, so a hidden choice leaves
    // a gap instead of shifting the others.
    const bool afterLive = pdm && pdm->GameState() > GameState::LiveReady;
    for (size_t i = 0; i < branches.size() && static_cast<int32_t>(i) < buttons; ++i) {
        const auto next = branches[i].NextSequence.Get();
        if (afterLive || !next || !next->IsTaskDialogue())
            SetChoiceText(static_cast<int32_t>(i), branches[i].Text, branches[i].Type);
    }
}

void DialogueController::SetChoiceText(int32_t index, const std::string& content, ButtonType type) {
    // The index is not checked here; callers keep it within choiceButtons. Only a button that
    // exists is counted in visibleChoices, which Tap relies on to know whether the player has
    // something to press.
    auto* button = choiceButtons[static_cast<size_t>(index)].Get();
    if (!button) return;
    button->gameObject().SetActive(true);
    ++visibleChoices;
    // The shorter palette sets the limit: with three button colours and two text colours, last is
    // 1 and a type numbered 2 falls back to 1. With an empty palette k is 0 and the size tests
    // below leave its colour untouched.
    const int32_t last = static_cast<int32_t>(std::min(spriteButtons.size(), textColors.size())) - 1;
    const size_t k = static_cast<size_t>(std::clamp(static_cast<int32_t>(type), 0, std::max(last, 0)));
    if (k < spriteButtons.size()) {
        // The button tints its image by state from these.
        button->normalColor = spriteButtons[k];
        button->pressedColor = engine::Lerp(spriteButtons[k], engine::Color::Black(), 0.25f);
        if (auto* image = button->targetGraphic.Get()) image->color = spriteButtons[k];
    }
    if (auto* label = button->gameObject().GetComponentInChildren<engine::ui::Text>(true)) {
        if (k < textColors.size()) label->color = textColors[k];
        label->text = RichText::Escape(content);
    }
}

bool DialogueController::Tap() {
    // Releases arrive even while no conversation is open, so a hidden controller ignores them. The
    // result is true only for a tap made after the last line was complete.
    if (!gameObject().activeInHierarchy()) return false;
    switch (scrollState) {
        case ScrollState::scrolling:
            // The release that started this line (the tap on a character, a choice) is not a
            // second tap.
            if (engine().Clock().frameCount != lineStartFrame) currentTextIndex = RichText::Utf16Length(currentText);
            return false;
        case ScrollState::idle: return false;
        case ScrollState::finished: break;
    }
    // On the last line this runs past the end and stays there while choices are shown, so further
    // taps come back to the code below and leave the decision to the buttons.
    ++currentNodeIndex;
    if (currentNodeIndex < static_cast<int32_t>(currentDialogue->Nodes.size())) {
        StartDialogue();
        return false;
    }
    const auto& branches = currentDialogue->Branches;
    // Daily talks come before the branches because their continuation depends on the friendship
    // level, not on a choice.
    if (const auto* daily = dynamic_cast<const SO::DialogueDaily*>(currentDialogue.get())) {
        auto* pdm = playerDataMgr.Get();
        if (!lastCharacter || !pdm) {
            DBG::Warning("Daily talk " + daily->Id + " has no friendly speaker to read the friendship of; ending it");
            EndDialogue();
            return true;
        }
        StartNewDialogue(daily->GetNextDialogue(pdm->GetFriendLevel(lastCharacter->Id)), true);
    } else if (branches.empty()) {
        EndDialogue();
    } else if (branches.size() == 1 && !currentDialogue->IsTaskDialogue()) {
        // A single plain branch was given no button in SetupChoices, so the tap itself follows it.
        GiveResponse(0);
    } else if (visibleChoices == 0) {
        // Every choice is hidden (a chain task's offer before its step, choices into offers
        // before AfterLive): the talk ends as after a last line without choices.
        DBG::Log("No choice of " + currentDialogue->Id + " is shown at this step; end of the talk");
        EndDialogue();
    }
    return true;
}

void DialogueController::OnChoice(int32_t index) {
    // The last button means Cancel only while offers are shown; otherwise it is an ordinary
    // branch.
    if (taskOfferMode && index == static_cast<int32_t>(choiceButtons.size()) - 1) CancelResponse();
    else GiveResponse(index);
}

void DialogueController::CancelResponse() {
    if (auto* r = rootChoice.Get()) r->SetActive(false);
    DBG::Log("cancel");
    EndDialogue();
}

void DialogueController::GiveResponse(int32_t index) {
    if (auto* r = rootChoice.Get()) r->SetActive(false);
    DBG::Log("index = " + std::to_string(index));
    auto* ctx = Context();
    if (const auto* offer = dynamic_cast<const SO::DialogueTask*>(currentDialogue.get())) {
        // Accepting inside an offer only announces its task; this method neither advances nor
        // closes the conversation then.
        if (index == 0 && ctx) ctx->Trigger(ResponseTrigger(0, offer->AssociatedTask.Get()));
        return;
    }
    const auto& branches = currentDialogue->Branches;
    if (index < 0 || index >= static_cast<int32_t>(branches.size())) {
        DBG::Log("invalid branch index " + std::to_string(index));
        EndDialogue();
        return;
    }
    // Taken as a copy before currentDialogue changes, because branches refers into the old
    // dialogue, which may be released by that assignment.
    const auto next = branches[static_cast<size_t>(index)].NextSequence.Get();
    DBG::Log("branch to " + (next ? next->Id : std::string("nothing")));
    currentDialogue = next;
    currentNodeIndex = 0;
    HideChoices();
    if (ctx) ctx->Trigger(ResponseTrigger(index, nullptr));
    // A branch that leads nowhere needs no test here: ResolveDialogue finds the null dialogue,
    // logs it and ends the conversation.
    StartDialogue();
    if (auto* audio = audioManager.Get(); audio && !responseSound.empty()) audio->PlaySFX(responseSound, 1);
}

void DialogueController::ClearLabels() {
    currentText.clear();
    if (auto* t = textContent.Get()) t->text.clear();
    if (auto* t = userTitle.Get()) t->text.clear();
}

void DialogueController::EndDialogue() {
    DBG::Log("end of dialogue");
    // When the talk ends on a task offer, listeners get its task with DialogEnd; for other
    // dialogues the task is null.
    const auto* offer = dynamic_cast<const SO::DialogueTask*>(currentDialogue.get());
    EndAtOnce(offer ? offer->AssociatedTask.Get() : nullptr, dailyChitchat, nullptr);
}

void DialogueController::EndAtOnce(const TaskAssetPtr& task, bool daily, DialoguePtr notMet) {
    ClearLabels();
    scrollState = ScrollState::idle;
    taskOfferMode = false;
    visibleChoices = 0;
    // Hidden first: a handler that starts the next conversation at once must find it closed.
    gameObject().SetActive(false);
    // This stays the last step: a handler may already have begun another conversation, and
    // resetting anything afterwards would damage it. currentDialogue is kept so the event can name
    // what ended; it can be null.
    if (auto* ctx = Context()) ctx->Trigger(DialogEnd(currentDialogue, task, daily, std::move(notMet)));
}

void DialogueController::HideChoices() {
    for (auto& ref : choiceButtons)
        if (auto* b = ref.Get()) b->gameObject().SetActive(false);
}

void DialogueController::ShowText(const std::string& shown) {
    if (auto* t = textContent.Get()) t->text = shown;
}

std::string DialogueController::PlayerName() const {
    const auto* pdm = playerDataMgr.Get();
    return pdm ? pdm->Data().DisplayName : std::string();
}

std::string DialogueController::ParsingText(const std::string& content) const {
    static constexpr std::string_view Key = "[Player]";
    // The name is escaped because the line is rich text, where a name with markup characters could
    // otherwise act as a tag.
    const std::string name = RichText::Escape(PlayerName());
    std::string out;
    size_t from = 0;
    // "Hi [Player]!" with the name Ann becomes "Hi Ann!". The search goes on in the original text
    // behind each key, so a name that itself contains the key is not replaced again and cannot
    // loop.
    for (size_t at = content.find(Key); at != std::string::npos; at = content.find(Key, from)) {
        out.append(content, from, at - from).append(name);
        from = at + Key.size();
    }
    out.append(content, from, std::string::npos);
    return out;
}

std::shared_ptr<const SO::NPCharacter> DialogueController::GetNPCName(Actor actor) const {
    // The first match wins. Null means the speaker is no listed character, which sends
    // StartDialogue on to the rivals.
    for (const auto& c : allCharacters)
        if (c && c->Actor == actor) return c;
    return nullptr;
}

std::string DialogueController::GetRivalName(Actor actor) const {
    for (const auto& r : allRivals)
        if (r && r->Actor == actor) return r->DisplayName;
    // An unknown speaker gets an empty name, and StartDialogue then hides the name tag.
    return {};
}

}  // namespace Tessarin::Corvantine::Gameplay::Services
