/*
 * Keeps point spending in memory until it is confirmed: ModifyStat shifts points between
 * availableSkillPts and consumingSkillPts, SaveSetting writes them to the player's record and
 * leaves, ResetSetting gives them back, and ExitProfile leaves with nothing spent. Story talks run
 * beside this, from OnAllServicesReady to EndStoryTalk, with talking marking the time between.
 * Both paths end in Leave, which starts the exit once.
 */
#pragma once
// The profile, opened on top of the current scene: name, level, experience and followers, and
// unspent skill points reserved on Charm, Beauty and Talent, then confirmed or undone. Two
// story talks play here: the phone monologue (step CheckPhone) and the stats explanation
// (step ProfileExplanation).
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/data/Attribute.h"
#include "game/core/data/so/Dialogue.h"
#include "game/core/data/so/Rules.h"
#include "game/core/system/SceneContext.h"
#include "game/gameplay/components/CharTalk.h"
#include "game/gameplay/components/InteractionEvents.h"

#include <array>
#include <memory>
#include <utility>
#include <vector>

namespace Tessarin::Corvantine::Core::Services {
class PlayerDataManager;
}

namespace Tessarin::Corvantine::Gameplay::Contexts {

class ProfileDetail : public Core::System::SceneContext {
public:
    struct StatProfile {
        engine::Ref<engine::ui::Text> Label;
        engine::Ref<engine::ui::Button> Increase;
        engine::Ref<engine::ui::Button> Decrease;
    };
    // Largest scale of the pulsing add buttons, 10% over their normal size.
    static constexpr float PulseScale = 1.1f;

    // Authored.
    StatProfile statCharm, statTalent, statBeauty;
    // Shown while any point is reserved, and after the explanation when the player has no points
    // to spend.
    engine::Ref<engine::GameObject> statPopup;
    engine::Ref<engine::GameObject> rootStats;
    engine::Ref<engine::GameObject> rootInfo;
    engine::Ref<engine::GameObject> backBtn;
    engine::Ref<engine::GameObject> skillPointer;
    engine::Ref<engine::ui::Text> skillPt;
    engine::Ref<engine::ui::Text> playerName;
    engine::Ref<engine::ui::Text> playerNameProfile;
    engine::Ref<engine::ui::Text> levelCurrent;
    engine::Ref<engine::ui::Text> levelNext;
    engine::Ref<engine::ui::Text> expLbl;
    engine::Ref<engine::ui::Slider> expSlider;
    std::shared_ptr<const Core::Data::SO::Dialogue> phoneMonologue;
    std::shared_ptr<const Core::Data::SO::Dialogue> mayaProfile1;
    // May be empty; the experience bar then shows as full.
    std::shared_ptr<const Core::Data::SO::Rules> rules;
    engine::Ref<engine::ui::Text> labelFollower;
    // The buttons locked during the stats explanation and pulsing after it.
    std::vector<engine::Ref<engine::ui::Button>> adds;

    // Only Beauty, Talent and Charm have an entry to change; another attribute just causes a
    // redraw.
    void ModifyStat(Core::Data::Attribute att, bool increment);
    void SaveSetting();
    void ResetSetting();
    void ExitProfile();
    void OnDialogueStart(Services::CharTalk talk);
    void OnDialoguEnd(Services::DialogEnd end);

    // Points still free to reserve, not the saved amount: 5 saved with 2 reserved gives 3.
    int AvailableSkillPts() const { return availableSkillPts; }
    int Reserved(Core::Data::Attribute att) const;
    bool IsPulsing() const;
    bool IsTalking() const { return talking; }

protected:
    void DeclareNeeds(Core::System::SceneNeeds& needs) override;
    void StartContext() override;
    void OnAllServicesReady() override;

private:
    int StoryStep() const;
    void RefreshAllStatModifiers();
    void RefreshStat(StatProfile& row, Core::Data::Attribute stat);
    void StartPulse();
    void StopPulse(bool resetScale);
    void PlayStoryTalk(const std::shared_ptr<const Core::Data::SO::Dialogue>& talk, bool explanation);
    void EndStoryTalk();
    void Leave();

    // Together with the sum of consumingSkillPts this equals the saved skill points read at start
    // or at the last reset.
    int availableSkillPts = 0;
    // In the order the points are applied.
    std::array<std::pair<Core::Data::Attribute, int>, 3> consumingSkillPts{
        {{Core::Data::Attribute::Beauty, 0}, {Core::Data::Attribute::Talent, 0}, {Core::Data::Attribute::Charm, 0}}};
    Core::Services::PlayerDataManager* playerDataMgr = nullptr;
    // Handles of the running pulses, kept so that StopPulse can end them.
    std::vector<engine::tween::TweenHandle> pulses;
    std::shared_ptr<const Core::Data::SO::Dialogue> playingTalk;
    bool talking = false;
    bool explained = false;  // the stats explanation has ended
    // Set by the first Leave and not cleared again, since the scene is on its way out.
    bool leaving = false;
};

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
