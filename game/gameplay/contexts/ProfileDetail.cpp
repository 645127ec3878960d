/*
 * Fills the profile once from the player's record in StartContext, then redraws the stat rows and
 * the confirm popup from the record plus the reserved points after each change. Button taps reach
 * ModifyStat through listeners added at start. OnAllServicesReady reads the story step and may
 * start a talk, whose end comes back through OnDialoguEnd to EndStoryTalk, where the step decides
 * what follows. The story step is read afresh from the record each time, so a step set here takes
 * effect in the very next check.
 */
#include "game/gameplay/contexts/ProfileDetail.h"

#include "engine/core/GameObject.h"
#include "engine/render/RichText.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/data/GameState.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/system/EventHandler.h"
#include "game/core/system/GameInstance.h"
#include "game/core/utilities/NumberUtils.h"
#include "game/gameplay/services/DialogueController.h"

namespace Tessarin::Corvantine::Gameplay::Contexts {

using Core::Data::Attribute;
using Core::Data::GameState;
using Core::Services::PlayerDataManager;

namespace {
constexpr int ProfileExplanationStep = static_cast<int>(GameState::ProfileExplanation);
constexpr int CheckPhoneStep = static_cast<int>(GameState::CheckPhone);

// These three helpers skip an empty reference, so a scene that leaves a label, object or button
// unset still runs.
void SetText(engine::Ref<engine::ui::Text>& label, const std::string& text) {
    if (engine::ui::Text* t = label.Get()) t->text = text;
}
void SetShown(engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}
void SetInteractable(engine::Ref<engine::ui::Button>& button, bool on) {
    if (engine::ui::Button* b = button.Get()) b->interactable = on;
}
}  // namespace

int ProfileDetail::StoryStep() const { return static_cast<int>(playerDataMgr->GameState()); }

// An attribute outside the three spendable ones has nothing reserved and gives 0.
int ProfileDetail::Reserved(Attribute att) const {
    for (const auto& [stat, points] : consumingSkillPts)
        if (stat == att) return points;
    return 0;
}

// The pointer registered here is used without a null check from StartContext on, so it must be
// filled by then.
void ProfileDetail::DeclareNeeds(Core::System::SceneNeeds& needs) { needs.App(playerDataMgr); }

void ProfileDetail::StartContext() {
    const PlayerDataManager* pdm = playerDataMgr;
    const auto base = [pdm](Attribute a) { return pdm->GetCurrencyAmount(a); };

    const std::pair<StatProfile*, Attribute> rows[] = {
        {&statBeauty, Attribute::Beauty}, {&statCharm, Attribute::Charm}, {&statTalent, Attribute::Talent}};
    for (auto [row, stat] : rows) {
        SetText(row->Label, std::to_string(base(stat)));
        SetInteractable(row->Increase, false);
        SetInteractable(row->Decrease, false);
    }
    SetShown(statPopup, false);
    availableSkillPts = base(Attribute::SkillPoint);
    SetText(skillPt, "Skill Point : " + std::to_string(availableSkillPts));
    // The name is the player's own typing: shown as typed, never read as markup.
    const std::string name = engine::render::RichText::Escape(pdm->Data().DisplayName);
    SetText(playerName, name);
    SetText(playerNameProfile, name);

    const int level = base(Attribute::Level);
    // The stored level counts from 0 and the shown one from 1: a stored 0 reads "Level 1" now and
    // "Level 2" next.
    SetText(levelCurrent, "Level " + std::to_string(level + 1));
    SetText(levelNext, "Level " + std::to_string(level + 2));
    const int exp = base(Attribute::Exp);
    // Without rules the need is 0: the label then ends in "/0" and the bar is full. With 30 points
    // of 120 the bar stands at 0.25.
    const int need = rules ? rules->GetRequirementExp(level) : 0;
    SetText(expLbl, std::to_string(exp) + "/" + std::to_string(need));
    // A level that needs nothing is already full, not a division by zero.
    if (engine::ui::Slider* slider = expSlider.Get())
        slider->SetValueWithoutNotify(need > 0 ? static_cast<float>(exp) / static_cast<float>(need) : 1.0f);

    // The listeners hold a reference and resolve it at each tap, so a tap that finds no profile
    // behind it does nothing.
    engine::Ref<ProfileDetail> self(this);
    for (auto [row, stat] : rows) {
        const Attribute att = stat;
        if (engine::ui::Button* b = row->Increase.Get())
            b->AddListener([self, att] {
                if (ProfileDetail* p = self.Get()) p->ModifyStat(att, true);
            });
        if (engine::ui::Button* b = row->Decrease.Get())
            b->AddListener([self, att] {
                if (ProfileDetail* p = self.Get()) p->ModifyStat(att, false);
            });
    }
    // Whoever opens the profile picks the page through ProfileArgs; exactly one of the two roots
    // is shown.
    const bool openStats = App().ProfileArgs.OpenStats;
    SetShown(rootStats, openStats);
    SetShown(rootInfo, !openStats);
    SetText(labelFollower, Core::Utilities::NumberUtils::FormatAmount(base(Attribute::Followers), 4));
    RefreshAllStatModifiers();
    // The base start comes last because it can run OnAllServicesReady at once, and the story setup
    // there must find the labels, listeners and button states already in place.
    SceneContext::StartContext();
}

void ProfileDetail::OnAllServicesReady() {
    const int step = StoryStep();
    if (step == ProfileExplanationStep) {
        PlayStoryTalk(mayaProfile1, true);
        for (auto& add : adds) SetInteractable(add, false);
        SetShown(backBtn, false);
    } else if (step == CheckPhoneStep) {
        // Hidden here too: the talk itself ends the visit, and the apartment expects that return.
        PlayStoryTalk(phoneMonologue, false);
        SetShown(backBtn, false);
    }
    SceneContext::OnAllServicesReady();
}

// Subscribes and sets talking before the dialogue starts, so an event raised during the start is
// not missed. EndStoryTalk returns early while talking is false, so the direct call below also
// depends on that order.
void ProfileDetail::PlayStoryTalk(const std::shared_ptr<const Core::Data::SO::Dialogue>& talk, bool explanation) {
    Subscribe(Core::System::EventHandler<Services::DialogEnd>(this, &ProfileDetail::OnDialoguEnd));
    if (explanation) Subscribe(Core::System::EventHandler<Services::CharTalk>(this, &ProfileDetail::OnDialogueStart));
    talking = true;
    auto* dialogue = Get<Services::DialogueController>();
    // Without a player or a talk, the talk is over at once, so the story still moves on.
    if (dialogue && talk) dialogue->StartNewDialogue(talk, false);
    else EndStoryTalk();
}

void ProfileDetail::OnDialogueStart(Services::CharTalk talk) {
    // Lines of other talks are ignored. The pointer appears at index 6, stays through 7 and goes
    // at 8.
    if (!talk.Dialogue || talk.Dialogue != mayaProfile1) return;
    if (talk.Index == 6) SetShown(skillPointer, true);
    if (talk.Index == 8) SetShown(skillPointer, false);
}

void ProfileDetail::OnDialoguEnd(Services::DialogEnd) { EndStoryTalk(); }

// Runs once per talk: the first end clears talking, and later DialogEnd events, such as those of
// an unrelated talk, stop at the check.
void ProfileDetail::EndStoryTalk() {
    if (!talking) return;
    talking = false;
    const int step = StoryStep();
    if (step == ProfileExplanationStep) {
        // Set before the refresh below, which needs it to offer the confirm to a player without
        // points.
        explained = true;
        for (auto& add : adds) SetInteractable(add, true);
        StartPulse();
        RefreshAllStatModifiers();
    } else if (step == CheckPhoneStep) {
        // The new step is saved before leaving, so the scene returned to already sees VisitCafe.
        playerDataMgr->SetGameState(GameState::VisitCafe);
        playerDataMgr->SaveData();
        Leave();
    }
}

// Moves one point between the free pool and the attribute's reservation, so their sum stays the
// same and the record is untouched. With 3 free, two increases on Charm leave 1 free and 2
// reserved; a decrease then gives 2 and 1. At zero free or zero reserved the counts stay as they
// are.
void ProfileDetail::ModifyStat(Attribute att, bool increment) {
    const bool explaining = StoryStep() == ProfileExplanationStep;
    for (auto& [stat, points] : consumingSkillPts) {
        if (stat != att) continue;
        if (increment) {
            if (availableSkillPts > 0) {
                if (explaining) StopPulse(false);
                --availableSkillPts;
                ++points;
            }
        } else {
            if (explaining) StartPulse();
            if (points > 0) {
                --points;
                ++availableSkillPts;
            }
        }
    }
    RefreshAllStatModifiers();
}

void ProfileDetail::RefreshAllStatModifiers() {
    RefreshStat(statCharm, Attribute::Charm);
    RefreshStat(statBeauty, Attribute::Beauty);
    RefreshStat(statTalent, Attribute::Talent);
    SetText(skillPt, "Skill Point : " + std::to_string(availableSkillPts));
    bool reserved = false;
    for (const auto& entry : consumingSkillPts) reserved = reserved || entry.second > 0;
    // In the explanation a player without points still needs the confirm to go on.
    const bool nothingToSpend = playerDataMgr->GetCurrencyAmount(Attribute::SkillPoint) <= 0;
    // Looks at the saved points, not the free ones: a player who reserved everything already gets
    // the popup through reserved.
    const bool explanationDone = StoryStep() == ProfileExplanationStep && explained && nothingToSpend;
    SetShown(statPopup, reserved || explanationDone);
}

void ProfileDetail::RefreshStat(StatProfile& row, Attribute stat) {
    SetInteractable(row.Increase, availableSkillPts > 0);
    SetInteractable(row.Decrease, Reserved(stat) > 0);
    // Shows the value as it would be after confirming: a saved 12 with 2 reserved reads 14, while
    // the record keeps 12 until SaveSetting.
    SetText(row.Label, std::to_string(playerDataMgr->GetCurrencyAmount(stat) + Reserved(stat)));
}

void ProfileDetail::SaveSetting() {
    // Once an exit has begun, a late confirm must not spend points or move the story step.
    if (leaving) return;
    for (const auto& [stat, points] : consumingSkillPts) {
        // Each reservation is taken from the skill points and added to its stat by the same
        // amount; an untouched stat passes 0 in both calls.
        playerDataMgr->AddStat(Attribute::SkillPoint, -points);
        playerDataMgr->AddStat(stat, points);
    }
    if (StoryStep() == ProfileExplanationStep) playerDataMgr->SetGameState(GameState::ProfileExplanationEnd);
    // Spent points and the step are kept at once, not with some later save.
    playerDataMgr->SaveData();
    // The record now contains these points; keeping them reserved would make RefreshStat count
    // them twice.
    for (auto& entry : consumingSkillPts) entry.second = 0;
    Leave();
}

void ProfileDetail::ResetSetting() {
    // The pool is read again from the record, which still holds the reserved points because only
    // SaveSetting deducts them.
    availableSkillPts = playerDataMgr->GetCurrencyAmount(Attribute::SkillPoint);
    for (auto& entry : consumingSkillPts) entry.second = 0;
    if (StoryStep() == ProfileExplanationStep) StartPulse();
    RefreshAllStatModifiers();
}

void ProfileDetail::ExitProfile() { Leave(); }

void ProfileDetail::Leave() {
    // Confirm, back and the end of the phone talk all come here; the flag lets only the first
    // start the exit routine.
    if (leaving) return;
    leaving = true;
    StartRoutine(ExitScene(0.2f));
}

void ProfileDetail::StartPulse() {
    // One pulse per button: the old one goes and the scale is reset before the next starts.
    StopPulse(true);
    for (auto& add : adds) {
        if (engine::ui::Button* b = add.Get()) {
            // Endless yoyo between the normal scale and PulseScale, so it runs until StopPulse
            // kills it. An empty reference gets no pulse, so pulses can be shorter than adds.
            pulses.push_back(
                engine::tween::Scale(b->gameObject(), PulseScale, 0.5f).SetLoops(-1, engine::tween::LoopType::Yoyo));
        }
    }
}

void ProfileDetail::StopPulse(bool resetScale) {
    // Killed before the scale is reset, otherwise a running tween would write over the reset
    // value.
    for (auto& pulse : pulses) pulse.Kill();
    pulses.clear();
    if (!resetScale) return;
    for (auto& add : adds)
        if (engine::ui::Button* b = add.Get()) b->gameObject().transform().SetLocalScale({1, 1, 1});
}

bool ProfileDetail::IsPulsing() const {
    for (const auto& pulse : pulses)
        if (pulse.IsActive()) return true;
    return false;
}

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
