// LiveGame's scoring: the like target, the rank, the reward and the stage record.
#include "game/gameplay/contexts/LiveGame.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/services/DBG.h"
#include "game/core/services/FirebaseManagerService.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/utilities/NumberUtils.h"
#include "game/gameplay/components/CurrencyAnimation.h"
#include "game/gameplay/contexts/LiveRecords.h"
#include "game/gameplay/contexts/LiveRules.h"

#include <charconv>
#include <exception>
#include <string>

namespace Tessarin::Scripts::Runtime::Gameplay::Contexts {

namespace Core = Tessarin::Corvantine::Core;
using Core::Data::Attribute;
using Core::Services::DBG;
using Core::Services::FirebaseManagerService;
using Core::Services::PlayerDataManager;
using namespace engine;

namespace {

// %g prints up to six significant digits without trailing zeros: 12.5 gives "12.5", where
// std::to_string would give "12.500000".
std::string Decimal(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", static_cast<double>(v));
    return text;
}

}  // namespace

// Works in three steps: a base from the player's stats, one summed percentage on top, then a
// random shift. Outfit, apartment and friends are added before they are applied, so shares of 10,
// 5 and 5 act as a single 20 and do not compound.
void LiveGame::SetTargetLike() {
    auto* player = Player();
    const auto& stage = CurrentStage();
    targetBonusLike =
        LiveRules::StatPart(stage, player->GetStat(Attribute::Charm, true), player->GetStat(Attribute::Beauty, true),
                            player->GetStat(Attribute::Talent, true));
    Log::Info("Target Bonus Like: " + std::to_string(targetBonusLike));
    std::string outfit;
    for (const auto& id : player->Data().Outfit) outfit += (outfit.empty() ? "" : ", ") + id;
    Log::Info("Player Outfit: " + outfit);
    // Without a clothes database the outfit adds nothing, and the other two bonuses still count.
    float percent = clothesDB ? LiveRules::OutfitPercent(stage, player->Data().Outfit, *clothesDB) : 0.0f;
    Log::Info("Bonus Percentage apartement: " + Decimal(stage.BonusApartment));
    percent += stage.BonusApartment;
    Log::Info("Bonus Percentage from NPC: " + Decimal(BonusFromNPC()));
    percent += BonusFromNPC();  // each call logs its own sum
    Log::Info("Bonus Percentage: " + Decimal(percent));
    // Kept just for the log, to show how much the percentage added.
    const int32_t before = targetBonusLike;
    targetBonusLike = LiveRules::WithPercent(targetBonusLike, percent);
    Log::Info("Final Bonus Like: " + std::to_string(targetBonusLike - before));
    Log::Info("Total Bonus Like: " + std::to_string(targetBonusLike));
    // The shift grows with the stage: none at index 0, between -30 and 30 at index 3. It is added
    // after the percentage and so is not scaled by it.
    const int32_t spread = 10 * currentIndexStages;
    const int32_t random = engine().Rand().Range(-spread, spread);
    Log::Info("Random Bonus: " + std::to_string(random));
    targetBonusLike += random;
}

// Friends whose character is not found add nothing. The level is read from the player's data at
// this moment, not from the copy stored in usedNPC when the friend was invited.
float LiveGame::BonusFromNPC() {
    std::vector<LiveRules::Friend> friends;
    auto* player = Player();
    for (const auto& f : usedNPC)
        if (const auto* npc = GetNPCharacterById(f.Id)) friends.push_back({npc->Vibe, player->GetFriendLevel(f.Id)});
    const float sum = LiveRules::FriendsPercent(CurrentStage(), friends);
    Log::Info("Bonus Percentage: " + Decimal(sum));
    return sum;
}

// Depends on the tutorial state as well as the likes, so it has to run before ExitPanelResult
// moves the game state on.
int LiveGame::CalculateRankResult(int32_t totalLikes) const {
    return LiveRules::CalculateRank(CurrentStage().ContentDataLive, totalLikes, IsTutorial());
}

// Fixes the outcome of the show. The order matters: rank, reward against the old record, raised
// record, follower stat, save, and then the animation, which displays values already stored.
void LiveGame::SetupResultPanel() {
    auto* player = Player();
    auto& data = player->Data();
    // Makes sure the entry exists before it is indexed below. It also has to precede taking the
    // reference to the record, which growing the list could invalidate.
    LiveRecords::EnsureRecords(data, currentIndexStages);
    const int32_t total = bonusLike + counterLike;
    if (auto* t = textResultTotalLikes.Get()) t->text = std::to_string(total);
    currentRankResult = CalculateRankResult(total);
    currentLikeResult = total;
    auto& record = data.ClaimedLiveRewards[static_cast<size_t>(currentIndexStages)];
    const auto& levels = CurrentStage().ContentDataLive;
    // Must read the record before it is raised. With an old rank of 2 and a new one of 4,
    // RewardFor gets 2 and 4; raised first, it would get 4 and 4 and see nothing newly reached.
    currentRewardFollowers = LiveRules::RewardFor(levels, record.RankStages, currentRankResult);
    // The reward and the raised record reach the file together, now: the flight only shows it.
    if (record.RankStages < currentRankResult) record.RankStages = currentRankResult;
    // Despite its name the field keeps the best result: 900 stays when the new total is 700.
    if (record.LastLike < currentLikeResult) record.LastLike = currentLikeResult;
    data.LastIndexStage = currentIndexStages;
    if (currentRewardFollowers != 0) player->AddStat(Attribute::Followers, currentRewardFollowers);
    rewardNotFlown = currentRewardFollowers;
    // From here the back key takes the result's exit, and ExitPanelResult stops refusing.
    resultDecided = true;
    player->SaveData();
    StartRoutine(CountRewardFollowers());
    ShowRank(currentRankResult);
}

// Counts the reward up in its label, then sends it flying to the follower display. The stat is
// already raised, so an interrupted routine costs the player just the animation.
Routine LiveGame::CountRewardFollowers() {
    auto* label = textRewardFollowers.Get();
    if (!label) {
        rewardNotFlown = 0;
        co_return;
    }
    label->text = "0";
    co_await Seconds(0.5f);
    // The label can disappear while the routine waits, so the later text writes go through a Ref
    // that is tested each time.
    Ref<ui::Text> ref(label);
    auto count = engine().Tweens().Value<int>(0, currentRewardFollowers, 1.0f, [ref](int v) {
        if (auto* t = ref.Get()) t->text = std::to_string(v);
    });
    count.SetLink(label->Life());
    co_await count;
    // Writes the exact amount, so the label does not depend on the last step of the tween.
    if (auto* t = ref.Get()) t->text = std::to_string(currentRewardFollowers);
    if (currentRewardFollowers <= 0) co_return;
    // The followers are in the record already; the flight only shows them arriving.
    rewardNotFlown = 0;
    auto* flights = currencyAnimation.Get();
    auto* to = textCurrentFollowers ? textCurrentFollowers->gameObject().GetComponent<RectTransform>() : nullptr;
    // With no flight to wait for, the follower count is updated at once.
    if (!flights || !to) {
        UpdateFollowerCount();
        co_return;
    }
    // The callback arrives later, perhaps after the scene has closed, so it holds a checked
    // reference in place of this.
    Ref<LiveGame> self(this);
    flights->ShowAnimationCurrency(label->gameObject().GetComponent<RectTransform>(), to, currentRewardFollowers,
                                   Attribute::Followers, [self] {
                                       if (auto* live = self.Get()) live->UpdateFollowerCount();
                                   });
}

// Animates from the number on screen to the stored one. A label of "1,200" after a reward of 300
// counts from 1200 to 1500.
void LiveGame::UpdateFollowerCount() {
    auto* label = labelFollowers.Get();
    auto* player = Player();
    if (!label) return;
    const int32_t end = player->GetStat(Attribute::Followers, true);
    std::string digits = label->text;
    std::erase(digits, ',');
    // A suffix, a space or a decimal point is not a whole number: the count starts at the end.
    int32_t start = end;
    int32_t parsed = 0;
    const auto [rest, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
    // The whole text must have been consumed. "12.3K" parses as 12 and stops at the point, so it
    // is refused and the label goes straight to the final value; empty or overflowing text is
    // treated alike.
    if (!digits.empty() && error == std::errc() && rest == digits.data() + digits.size()) start = parsed;
    Ref<Text> ref(label);
    engine()
        .Tweens()
        .Value<int>(start, end, 0.5f,
                    [ref](int v) {
                        if (auto* t = ref.Get()) t->text = Core::Utilities::NumberUtils::FormatAmount(v, 5);
                    })
        .SetLink(label->Life());
}

void LiveGame::ShowRank(int rank) {
    // A rank outside a list gives no sprite, so short authored lists are allowed.
    const auto at = [rank](const std::vector<const Sprite*>& list) -> const Sprite* {
        return rank >= 0 && static_cast<size_t>(rank) < list.size() ? list[static_cast<size_t>(rank)] : nullptr;
    };
    if (auto* i = rankResultImage.Get()) i->sprite = at(rankSprites);
    if (auto* i = textResultImage.Get()) i->sprite = at(textRankSprites);
    if (auto* l = rankResultLetter.Get()) l->text = LiveRules::RankLetter(rank);
    // Shine starts at rank 3, yet its lists are still indexed by rank, so their first three
    // entries are placeholders that are not read here.
    const bool shine = rank >= 3;
    if (auto* i = shineBaseImage.Get()) {
        i->SetEnabled(shine);
        i->sprite = shine ? at(shineBaseSprites) : nullptr;
    }
    if (auto* i = shineFrontImage.Get()) {
        i->SetEnabled(shine);
        i->sprite = shine ? at(shineFrontSprite) : nullptr;
    }
}

void LiveGame::StartResultEffects() {
    // A full turn ends in the orientation it began with, so restarting the loop shows no jump.
    if (auto* i = shineFrontImage.Get())
        tween::Rotate(i->gameObject(), -360, 2).SetEase(tween::Ease::Linear).SetLoops(-1, tween::LoopType::Restart);
    if (auto* i = textResultImage.Get()) {
        // The pulse swings between the scale it starts from and 1.1, so the scale is first reset
        // to 1 in case an earlier pulse left it in between.
        i->gameObject().transform().SetLocalScale({1, 1, 1});
        tween::Scale(i->gameObject(), 1.1f, 0.7f).SetEase(tween::Ease::InOutSine).SetLoops(-1, tween::LoopType::Yoyo);
    }
}

// Ignored before the result exists and once leaving has begun, so the end of a show is logged
// once. The state change comes before SaveAndExit so that the same save includes it.
void LiveGame::ExitPanelResult() {
    if (exiting || !resultDecided) return;
    auto* player = Player();
    const auto& record = player->Data().ClaimedLiveRewards[static_cast<size_t>(currentIndexStages)];
    if (player->GameState() == Core::Data::GameState::LiveReady) player->SetGameState(Core::Data::GameState::AfterLive);
    // The stage number is logged counting from 1. The rank is this show's, while the likes are the
    // record's best and can come from an earlier show.
    firebase->LogEndLive(CurrentStage().NameStage, currentIndexStages + 1, LiveRules::RankLetter(currentRankResult),
                         record.LastLike);
    SaveAndExit();
}

}  // namespace Tessarin::Scripts::Runtime::Gameplay::Contexts
