#pragma once
// Read first: plays one conversation at a time in one of two speech boxes.
//  - Each line types out, one 16-bit unit every 0.0125 s; a release anywhere completes a typing
//    line, the next release advances. A release in the frame a line starts only starts it.
//  - At the last line the choices appear: a task offer lists its tasks and "Cancel" on the last
//    button; story branches leading to a task offer wait for the story step AfterLive, and a
//    chain character's task for that character's step (TaskManager::IsOffered).
//  - DialogStart, CharTalk per line, ResponseTrigger and DialogEnd go out on the scene bus; the
//    boxes are hidden before DialogEnd is announced.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/data/Actor.h"
#include "game/core/data/ButtonType.h"
#include "game/core/data/so/Dialogue.h"
#include "game/core/data/so/NPCharacter.h"
#include "game/core/data/so/Rival.h"
#include "game/core/system/BaseService.h"
#include "game/core/system/InputEvents.h"
#include "game/gameplay/components/DialogUI.h"
#include "game/gameplay/components/InteractionEvents.h"
#include "game/gameplay/components/LineProgress.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Tessarin::Corvantine::Core {
class AudioManager;
}
namespace Tessarin::Corvantine::Core::Services {
class PlayerDataManager;
class TaskManager;
}  // namespace Tessarin::Corvantine::Core::Services

namespace Tessarin::Corvantine::Gameplay::Services {

enum class ScrollState { idle = 0, scrolling = 1, finished = 2 };

class DialogueController : public Core::System::BaseService, public Components::LineProgress {
public:
    static constexpr float StepTime = 0.0125f;
    static constexpr const char* TypingMark = "<alpha=#00>";

    // Authored.
    DialoguePtr currentDialogue;
    std::vector<Components::DialogUI> boxes;                     // 0 normal lines, 1 flipped lines
    std::vector<engine::Ref<engine::ui::Button>> choiceButtons;  // the last one doubles as "Cancel"
    engine::Ref<engine::GameObject> rootChoice;
    engine::Ref<engine::GameObject> blocker;
    std::vector<std::shared_ptr<const Core::Data::SO::NPCharacter>> allCharacters;
    std::vector<std::shared_ptr<const Core::Data::SO::Rival>> allRivals;
    std::vector<engine::Color> spriteButtons;  // button backgrounds by ButtonType
    std::vector<engine::Color> textColors;     // button label colours by ButtonType
    std::string responseSound;                 // clip names; empty for none
    std::string nextDialogueSound;

    void StartService(Core::System::BaseContext& ctx) override;
    void EndService() override;

    void StartNewDialogue(DialoguePtr newData, bool isDailyChitchat);
    // Follows branch `index` (the choice buttons call it with their own index).
    void GiveResponse(int32_t index);
    // The task offer's "Cancel": ends the conversation without a task.
    void CancelResponse();
    // A release anywhere; true when it was taken past the last line.
    bool Tap();
    void OnInputClick(Core::System::InputClick click);

    ScrollState State() const { return scrollState; }
    int32_t CurrentNodeIndex() const { return currentNodeIndex; }
    const std::string& CurrentText() const { return currentText; }
    bool TaskOfferShown() const { return taskOfferMode; }
    int VisibleChoices() const { return visibleChoices; }
    bool WaitsForTap() const override { return scrollState == ScrollState::finished && visibleChoices == 0; }

private:
    void StartDialogue();
    void EndDialogue();
    void EndAtOnce(const TaskAssetPtr& task, bool daily, DialoguePtr notMet);
    bool ResolveDialogue();
    bool MeetsRequirements(const Core::Data::SO::Task& task) const;
    engine::Routine StartScrollingText();
    void SetupChoices();
    void OnChoice(int32_t index);
    void SetChoiceText(int32_t index, const std::string& content, Core::Data::ButtonType type);
    std::string ParsingText(const std::string& content) const;
    std::shared_ptr<const Core::Data::SO::NPCharacter> GetNPCName(Core::Data::Actor actor) const;
    std::string GetRivalName(Core::Data::Actor actor) const;
    std::string PlayerName() const;
    void ShowText(const std::string& shown);
    void ClearLabels();
    void HideChoices();

    engine::Ref<engine::ui::Text> textContent;
    engine::Ref<engine::ui::Text> userTitle;
    std::shared_ptr<const Core::Data::SO::NPCharacter> lastCharacter;
    int32_t currentNodeIndex = 0;
    size_t currentTextIndex = 0;  // 16-bit units revealed
    ScrollState scrollState = ScrollState::idle;
    std::string currentText;
    std::string shownText;  // the label's text while typing, reused
    engine::Ref<Core::Services::PlayerDataManager> playerDataMgr;
    engine::Ref<Core::Services::TaskManager> taskManager;
    engine::Ref<Core::AudioManager> audioManager;
    engine::RoutineHandle typing;
    uint64_t lineStartFrame = 0;
    bool dailyChitchat = false;
    bool taskOfferMode = false;
    int visibleChoices = 0;
};

}  // namespace Tessarin::Corvantine::Gameplay::Services
