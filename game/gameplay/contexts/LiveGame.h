#pragma once
// Read first: the scene "LiveGame", opened on top of a place, runs the whole live-stream show.
//  - Set-up (LiveGame.cpp): stage cards with ranks and locks, friend invites by shared themes
//    (at most three), the preparation panel, the wardrobe detour, the ways out.
//  - Show (LiveGameShow.cpp): countdown, tap targets, bonus climb, viewers, comments.
//  - Result (LiveGameResult.cpp): like target, rank, reward and the stage record.
// The reward and the raised stage record are saved together the moment the result is decided,
// so quitting afterwards can neither lose them nor pay the same ranks twice; every way out
// saves. Routines stop on their own once the show is over.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/live/DataLive.h"
#include "game/core/data/live/LiveShowContent.h"
#include "game/core/data/serializables/Relationship.h"
#include "game/core/data/so/NPCharacter.h"
#include "game/core/data/so/wardrobe/ClothesDB.h"
#include "game/core/services/ObjectTemplate.h"
#include "game/core/system/InputEvents.h"
#include "game/core/system/SceneContext.h"
#include "game/gameplay/components/LiveChoices.h"
#include "game/gameplay/contexts/LiveState.h"
#include "game/gameplay/contexts/TapObject.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

class SelectStageLive;
class TargetTapManager;
namespace Tessarin::Corvantine::Core::Services {
class Fader;
class FirebaseManagerService;
class PlayerDataManager;
}  // namespace Tessarin::Corvantine::Core::Services
namespace Tessarin::Corvantine::Gameplay::Components {
class CurrencyAnimation;
}
namespace Tessarin::Corvantine::Gameplay::Services {
class Human;
}

namespace Tessarin::Scripts::Runtime::Gameplay::Contexts {

class LiveGame : public Tessarin::Corvantine::Core::System::SceneContext,
                 public Tessarin::Corvantine::Gameplay::Components::LiveChoices {
public:
    using Relationship = Tessarin::Corvantine::Core::Data::Serializables::Relationship;
    using NPCharacter = Tessarin::Corvantine::Core::Data::SO::NPCharacter;
    using Text = engine::ui::Text;
    using Image = engine::ui::Image;
    using CanvasGroup = engine::ui::CanvasGroup;
    using RectTransform = engine::ui::RectTransform;
    using Sprite = engine::render::Sprite;

    static constexpr int TutorialSeconds = 30;
    static constexpr float targetLifetimeSec = 5;

    // Authored: set-up ---------------------------------------------------------------------
    int32_t gameTimeSec = 120;
    std::shared_ptr<const Tessarin::Corvantine::Core::DataLive> dataLive;
    std::shared_ptr<const Tessarin::Corvantine::Core::LiveShowContent> content;
    engine::Ref<Text> labelName, labelFollowers;
    std::array<engine::Ref<Text>, 3> CurrentStatText;
    engine::Ref<RectTransform> parentStages;
    std::vector<engine::Ref<SelectStageLive>> stagesLive;
    std::vector<std::shared_ptr<const NPCharacter>> npcCharacters;
    Tessarin::Corvantine::Core::ObjectTemplate friendPrefab;
    engine::Ref<engine::GameObject> friendListContainer;
    engine::Ref<CanvasGroup> panelFriendList, panelSelectStage;
    std::vector<const Sprite*> rankSprites;
    std::vector<engine::Ref<Image>> UsedNPCImagesA, UsedNPCImagesB;
    const Sprite* plusSprite = nullptr;
    const Sprite* sameTagSprite = nullptr;
    const Sprite* notSameTagSprite = nullptr;
    engine::Ref<engine::GameObject> exitLiveButton, backButtonLive;
    engine::Ref<Image> transitionImage;
    engine::Ref<Text> textCityName;
    engine::Ref<Tessarin::Corvantine::Gameplay::Services::Human> human;  // found among the services

    // Authored: result ---------------------------------------------------------------------
    int32_t targetBonusLike = 500;
    std::shared_ptr<const Tessarin::Corvantine::Core::Data::SO::Wardrobe::ClothesDB> clothesDB;
    engine::Ref<CanvasGroup> panelResult;
    engine::Ref<Image> rankResultImage, textResultImage, shineBaseImage, shineFrontImage;
    engine::Ref<Text> rankResultLetter;  // the rank's letter over its badge
    std::vector<const Sprite*> textRankSprites, shineBaseSprites, shineFrontSprite;
    engine::Ref<Text> textResultTotalLikes, textRewardFollowers, textCurrentFollowers;
    engine::Ref<Tessarin::Corvantine::Gameplay::Components::CurrencyAnimation> currencyAnimation;

    // Authored: show -----------------------------------------------------------------------
    float spawnTimeMinSec = 2, spawnTimeMaxSec = 5;
    float spawnTimeMinSecComment = 2, spawnTimeMaxSecComment = 5;
    engine::Vec2 spawnCenter, spawnExtents{1, 1};  // where targets appear, world units
    engine::Ref<Text> timeDisplay, labelLike, plusTextLikeEffect, labelViewer, textStage;
    engine::Ref<engine::render::ParticleSystem> particleLike;
    const Sprite* likeSprite = nullptr;
    Tessarin::Corvantine::Core::ObjectTemplate prefabComment;
    engine::Ref<engine::GameObject> rootComment;
    engine::Ref<engine::render::SpriteRenderer> bgRoom;
    engine::Ref<engine::ui::CanvasScaler> canvasScaler;
    int32_t counterLike = 0;
    int32_t bonusLike = 0;

    // Buttons ------------------------------------------------------------------------------
    void InviteNPC();
    void ClosePanelInviteNPC();
    void OpenWardrobe();
    void PlayLive();
    void ExitPanelResult();
    // The on-screen exits and the back key before the result: saves, then leaves.
    void ExitLive();

    // Called by the cards and invite rows --------------------------------------------------
    void SelectThisStage(SelectStageLive& stage) override;
    void AddFriend(const Relationship& npc) override;
    void RemoveFriend(const Relationship& npc) override;
    const NPCharacter* GetNPCharacterById(std::string_view id) const;

    // Steps of the set-up, the show and the result ------------------------------------------
    void SetFriendlist();
    void SetListStages();
    void SetSelectStagesDisplay();
    void UpdateDisplayUsedNPC();
    void SetInputCallbacks(bool enable);
    void SetTargetLike();
    float BonusFromNPC();
    int CalculateRankResult(int32_t totalLikes) const;
    void SetupResultPanel();
    void OnInputClick(Tessarin::Corvantine::Core::System::InputClick click);

    // State, for screens and tests ---------------------------------------------------------
    LiveState GameState() const { return gameState; }
    bool IsStarted() const { return isStarted; }
    float CounterTime() const { return counterTime; }
    int CurrentIndexStages() const { return currentIndexStages; }
    const std::vector<Relationship>& UsedNPC() const override { return usedNPC; }
    const std::vector<TapObject>& ActiveTaps() const { return activeTaps; }
    int32_t CurrentViewer() const { return currentViewer; }
    int CurrentRankResult() const { return currentRankResult; }
    int32_t CurrentLikeResult() const { return currentLikeResult; }
    int32_t CurrentRewardFollowers() const { return currentRewardFollowers; }
    const std::array<int32_t, 5>& BonusPlan() const { return bonusPlan; }

protected:
    void DeclareNeeds(Tessarin::Corvantine::Core::System::SceneNeeds& needs) override;
    void StartContext() override;
    void OnAllServicesReady() override;
    void EndContext() override;
    void SuspendContext() override;
    void ResumeContext() override;
    void Update() override;

private:
    Tessarin::Corvantine::Core::Services::PlayerDataManager* Player() const;
    const Tessarin::Corvantine::Core::StatStage& CurrentStage() const;
    bool IsTutorial() const;
    void OnInputKey(Tessarin::Corvantine::Core::System::InputKey key);
    engine::Routine FadeOutTransition();
    engine::Routine StartShowAfterFade();
    void SaveAndExit();
    void SetCanvasScaler();
    void RefreshFollowersText();
    void CountDown(float dt);
    void TickTargets(float dt);
    void EndShow();
    void ShowLikes();
    void ShowRank(int rank);
    void StartResultEffects();
    void IncreaseLikeEffect(int amount);
    void AddComment();

    engine::Routine SpawnHandler();
    engine::Routine SpawnComments();
    engine::Routine AnimateBonusLikeToTarget();
    engine::Routine AnimateViewerGimmickLoop();
    engine::Routine DestroyTarget(engine::Ref<engine::GameObject> target, bool timeout);
    engine::Routine CountRewardFollowers();
    void UpdateFollowerCount();

    float counterTime = 0;
    LiveState gameState = LiveState::Init;
    engine::Ref<Tessarin::Corvantine::Core::Services::PlayerDataManager> pdm;
    Tessarin::Corvantine::Core::Services::FirebaseManagerService* firebase = nullptr;
    Tessarin::Corvantine::Core::Services::Fader* fader = nullptr;
    engine::Ref<TargetTapManager> targetTapMgr;
    int currentIndexStages = 0;
    std::vector<Relationship> usedNPC;
    bool isStarted = false;
    bool playRequested = false;
    bool inputSubscribed = false;
    bool resultDecided = false;
    bool exiting = false;
    std::vector<TapObject> activeTaps;
    int32_t currentViewer = 0;
    int32_t shownFollowers = -1;  // what textCurrentFollowers shows, so quiet frames write nothing
    int shownSeconds = -1;
    int32_t currentRewardFollowers = 0;
    int32_t rewardNotFlown = 0;  // the saved reward whose flight has not set off yet
    int32_t likesInFlight = 0;   // of hits tapped, not yet counted (the target is fading)
    int currentRankResult = 0;
    int32_t currentLikeResult = 0;
    std::array<int32_t, 5> bonusPlan{};
};

}  // namespace Tessarin::Scripts::Runtime::Gameplay::Contexts
