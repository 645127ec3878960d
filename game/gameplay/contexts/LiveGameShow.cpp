// The timed show of LiveGame: countdown, tap targets, the bonus climb, viewers and comments.
#include "game/gameplay/contexts/LiveGame.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRegistry.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Shortcuts.h"
#include "engine/tween/TweenValue.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Screen.h"
#include "game/core/data/Layers.h"
#include "game/core/services/DBG.h"
#include "game/core/services/FirebaseManagerService.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/utilities/TimeUtils.h"
#include "game/gameplay/components/CurrencyAnimation.h"
#include "game/gameplay/contexts/LiveRules.h"
#include "game/gameplay/services/Human.h"
#include "game/gameplay/services/TargetTapManager.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace Tessarin::Scripts::Runtime::Gameplay::Contexts {

namespace Core = Tessarin::Corvantine::Core;
using Core::Data::Attribute;
using Core::Services::DBG;
using Core::Services::FirebaseManagerService;
using Core::System::ClickType;
using Core::System::InputClick;
using Core::Utilities::TimeUtils;
using namespace engine;

namespace {

// Depth-first search that tests the object itself before its children, so the first match in
// hierarchy order wins. A Timer without an Image does not end the search; its children are still
// tried.
ui::Image* FindTimer(GameObject& object) {
    if (object.name() == "Timer")
        if (auto* img = object.GetComponent<ui::Image>()) return img;
    for (auto* child : object.Children())
        if (auto* img = FindTimer(*child)) return img;
    return nullptr;
}

// Looks at the first child only, so the group to fade has to stay first in the hierarchy. On null,
// callers skip the fade.
ui::CanvasGroup* FirstChildGroup(GameObject& target) {
    return target.Children().empty() ? nullptr : target.Children().front()->GetComponent<ui::CanvasGroup>();
}

template <class T>
const T& Pick(Random& random, const std::vector<T>& list) {
    // Range leaves out its upper bound, unlike RangeInclusive, so three entries give indexes 0 to
    // 2. The list must not be empty, since even index 0 would then lie outside it.
    return list[static_cast<size_t>(random.Range(0, static_cast<int>(list.size())))];
}

}  // namespace

// The data checks come before playRequested is set, so a press refused for lack of stages or a
// player leaves the show startable by a later one.
void LiveGame::PlayLive() {
    // One show per scene: the stage screen stops taking taps at the first press.
    if (playRequested || !dataLive || dataLive->StatStages.empty() || !Player()) return;
    playRequested = true;
    if (auto* panel = panelSelectStage.Get()) {
        panel->interactable = false;
        panel->blocksRaycasts = false;
    }
    const auto& stage = CurrentStage();
    if (auto* t = textStage.Get()) t->text = stage.NameStage;
    if (auto* bg = bgRoom.Get()) bg->sprite = render::SpriteRegistry::Find(stage.BackgroundWorldSpace);
    auto* player = Player();
    firebase->LogStartLive(stage.NameStage, currentIndexStages + 1, player->GetStat(Attribute::Charm, true),
                           player->GetStat(Attribute::Beauty, true), player->GetStat(Attribute::Talent, true));
    StartRoutine(StartShowAfterFade());
}

// Nothing of the show runs during the half-second fade: isStarted is still false, so Update
// neither counts down nor ages targets. If the panel is gone, the show starts without the wait.
Routine LiveGame::StartShowAfterFade() {
    if (auto* panel = panelSelectStage.Get()) co_await tween::Fade(*panel, 0, 0.5f);
    Player()->Data().LastIndexStage = currentIndexStages;
    isStarted = true;
    // Comes before the routines because the bonus climb copies targetBonusLike into a local when
    // it begins; a target set later would not change the steps already planned.
    SetTargetLike();
    StartRoutine(SpawnComments());
    StartRoutine(SpawnHandler());
    StartRoutine(AnimateBonusLikeToTarget());
    StartRoutine(AnimateViewerGimmickLoop());
    StartResultEffects();
}

void LiveGame::Update() {
    SetCanvasScaler();
    RefreshFollowersText();
    if (!isStarted || gameState != LiveState::Playing) return;
    const float dt = engine().Clock().deltaTime;
    CountDown(dt);
    TickTargets(dt);
}

void LiveGame::SetCanvasScaler() {
    auto* scaler = canvasScaler.Get();
    if (!scaler) return;
    const Vec2 screen = ui::Screen::Size(engine());
    // Wide screens get a taller reference: 1536 x 2048 has a ratio of 0.75 and uses 2400, while
    // 1080 x 1920 has 0.5625 and keeps 1920. A zero height fails the first test, so the division
    // is not reached.
    const float height = screen.y > 0 && screen.x / screen.y >= 0.7f ? 2400.0f : 1920.0f;
    scaler->referenceResolution = {scaler->referenceResolution.x, height};
}

void LiveGame::RefreshFollowersText() {
    auto* label = textCurrentFollowers.Get();
    auto* player = Player();
    if (!label) return;
    // The saved reward arrives here as its icons land.
    const auto* flights = currencyAnimation.Get();
    // The balance already holds the whole reward, so what has not landed is taken off: with 150
    // saved, none waiting to fly and 30 in the air, the label reads 120.
    const int32_t followers = player->GetCurrencyAmount(Attribute::Followers) - rewardNotFlown -
                              (flights ? flights->Unlanded(Attribute::Followers) : 0);
    if (followers == shownFollowers) return;
    shownFollowers = followers;
    label->text = std::to_string(followers);
}

void LiveGame::CountDown(float dt) {
    // Once the time has run out this returns early, so EndShow is called from here a single time.
    if (counterTime <= 0) return;
    counterTime -= dt;
    if (counterTime > 0) {
        const int seconds = static_cast<int>(counterTime);
        // The fraction is cut off, so 9.8 seconds left reads as 9, and the text is rebuilt only
        // when the whole second changes.
        if (seconds != shownSeconds) {
            shownSeconds = seconds;
            if (auto* t = timeDisplay.Get()) t->text = TimeUtils::FormatClockFromSeconds(static_cast<float>(seconds));
        }
        return;
    }
    EndShow();
}

void LiveGame::EndShow() {
    isStarted = false;
    // The result is what the heart counter shows, and nothing counts after it: the climb was due
    // at its target by now (frames can leave it a step short), and hits already tapped count.
    bonusLike = targetBonusLike;
    // Hits whose fade is still running are paid here in one go: 40 counted and 5 in flight become
    // 45. Their routines later see resultDecided and do not add the amount again.
    counterLike += likesInFlight;
    likesInFlight = 0;
    ShowLikes();
    if (auto* t = timeDisplay.Get()) t->text = "00:00";
    // Leaving Playing is what ends the loops for targets, comments and viewers; each notices it at
    // its next check, after any wait already running.
    gameState = LiveState::GameOver;
    if (auto* panel = panelResult.Get()) {
        panel->blocksRaycasts = true;
        // The panel blocks taps at once but answers them only after the fade. The callback holds a
        // Ref because the panel may be destroyed before then.
        tween::Fade(*panel, 1, 0.5f).OnComplete([p = Ref<ui::CanvasGroup>(panel)] {
            if (auto* g = p.Get()) g->interactable = true;
        });
    }
    SetupResultPanel();
}

void LiveGame::TickTargets(float dt) {
    for (auto& tap : activeTaps) {
        tap.Lifetime -= dt;
        if (auto* timer = tap.Timer.Get()) timer->fillAmount = tap.Lifetime >= 0 ? tap.Lifetime / targetLifetimeSec : 0;
    }
    // Walks by index because entries are erased on the way: the next one slides into slot i, so i
    // moves on only past a live target.
    for (size_t i = 0; i < activeTaps.size();) {
        if (activeTaps[i].Lifetime > 0) {
            ++i;
            continue;
        }
        Ref<GameObject> target = activeTaps[i].Target;
        // Taken off the list before the shrink begins, so a tap during the animation finds no
        // entry and pays nothing.
        activeTaps.erase(activeTaps.begin() + static_cast<std::ptrdiff_t>(i));
        StartRoutine(DestroyTarget(target, true));
    }
}

Routine LiveGame::SpawnHandler() {
    co_await Seconds(spawnTimeMinSec);
    // The state is tested again after each wait, so a delay that outlasts the show spawns nothing.
    while (gameState == LiveState::Playing) {
        auto& random = engine().Rand();
        const Vec3 p{random.Range(spawnCenter.x - spawnExtents.x, spawnCenter.x + spawnExtents.x),
                     random.Range(spawnCenter.y - spawnExtents.y, spawnCenter.y + spawnExtents.y), 0};
        TargetTapManager* manager = targetTapMgr.Get();
        if (!manager) co_return;
        GameObject& target = manager->SpawnTarget(p);
        target.transform().SetLocalScale({0, 0, 0});
        tween::Scale(target, 1.0f, 0.2f).SetEase(tween::Ease::OutBack);
        // A hit fades this group to 0, so an object handed out again would otherwise start
        // invisible.
        if (auto* group = FirstChildGroup(target)) group->alpha = 1;
        if (auto* timer = FindTimer(target)) {
            timer->fillAmount = 1;
            activeTaps.push_back(TapObject{&target, targetLifetimeSec, timer});
        }
        const float delay = random.Range(spawnTimeMinSec, spawnTimeMaxSec);
        char line[64];
        std::snprintf(line, sizeof line, "Next target spawn in %g sec", static_cast<double>(delay));
        DBG::Log(line);
        co_await Seconds(delay);
    }
}

void LiveGame::OnInputClick(InputClick click) {
    // Targets left when time runs out stay, frozen; the result is taken, so they pay nothing.
    if (click.ClickType != ClickType::ClickDown || resultDecided) return;
    auto* cam = Kamera() ? Kamera() : render::Camera::Main(engine());
    if (!cam) return;
    const Vec3 world = cam->ScreenToWorld(click.Position);
    // The hit must lie on the clickable layer and also belong to an entry in activeTaps, which
    // keeps other clickable objects from paying likes.
    auto* hit = physics::Physics2D::OverlapPoint(engine(), {world.x, world.y}, Core::Data::Layers::CLICKABLE);
    if (!hit) return;
    GameObject* object = &hit->gameObject();
    auto it =
        std::find_if(activeTaps.begin(), activeTaps.end(), [object](const TapObject& t) { return t.Target == object; });
    if (it == activeTaps.end()) return;
    it->Lifetime = std::numeric_limits<float>::lowest();
    Ref<GameObject> target = it->Target;
    activeTaps.erase(it);
    StartRoutine(DestroyTarget(target, false));
}

// Plays out a target that has already left activeTaps. A timeout only shrinks it; a hit pays its
// likes after the fade and has the figure react. Both paths test the Ref again before despawning,
// because the object may have died during the wait.
Routine LiveGame::DestroyTarget(Ref<GameObject> target, bool timeout) {
    GameObject* t = target.Get();
    if (!t) co_return;
    DBG::Log("Clicked object " + t->name() + " >> " + (timeout ? "timeout" : "hit"));
    if (timeout) {
        t->transform().SetLocalScale({1, 1, 0});
        co_await tween::Scale(*t, 0.0f, 0.2f).SetEase(tween::Ease::InBack);
        if (auto* manager = targetTapMgr.Get(); manager && target) manager->DespawnTarget(*target.Get());
        co_return;
    }
    tween::Scale(*t, 0.2f, 0.3f);
    const int likes = engine().Rand().RangeInclusive(2, 5);
    // Booked at the tap rather than after the fade, so that a show ending in between can still
    // count the hit.
    likesInFlight += likes;
    // The icons start from the target itself, so no marker is left behind per hit.
    if (auto* flights = currencyAnimation.Get(); flights && labelLike)
        flights->PlayAnimationCurrencyGimmick(t->GetComponent<ui::RectTransform>(),
                                              labelLike->gameObject().GetComponent<ui::RectTransform>(), likes,
                                              likeSprite, nullptr, 0.5f);
    if (auto* group = FirstChildGroup(*t)) co_await tween::Fade(*group, 0, 0.3f);
    IncreaseLikeEffect(likes);
    if (!resultDecided) {  // else the show's end counted it
        likesInFlight -= likes;
        counterLike += likes;
        ShowLikes();
    }
    if (content && !content->RandomAnims.empty())
        if (auto* h = human.Get()) h->PlayAnim(Pick(engine().Rand(), content->RandomAnims));
    if (auto* manager = targetTapMgr.Get(); manager && target) manager->DespawnTarget(*target.Get());
}

void LiveGame::ShowLikes() {
    if (auto* l = labelLike.Get()) l->text = std::to_string(counterLike + bonusLike);
}

void LiveGame::IncreaseLikeEffect(int amount) {
    auto* label = plusTextLikeEffect.Get();
    if (!label) return;
    char text[16];
    std::snprintf(text, sizeof text, "+%d", amount);
    label->text = text;
    label->color.a = 0;
    GameObject& o = label->gameObject();
    // Stops the effect of an earlier hit, so quick hits restart it instead of pulling the scale
    // two ways. The sequence below is tagged with the same object so that this call reaches it.
    engine().Tweens().KillTarget(&o);
    o.transform().SetLocalScale({0.5f, 0.5f, 1});
    tween::Fade(*label, 1, 0.2f);
    tween::Scale(o, 1.2f, 0.2f).SetEase(tween::Ease::OutBack);
    // Runs beside the two tweens above: they finish at 0.2 seconds, the text holds until 0.5, then
    // fades and shrinks until 0.7. The link ends the sequence with the label's object.
    auto seq = engine().Tweens().Sequence();
    seq.AppendInterval(0.5f);
    seq.Append(tween::Fade(*label, 0, 0.2f));
    seq.Join(tween::Scale(o, 1.0f, 0.2f).SetEase(tween::Ease::InBack));
    seq.SetLink(o.Life()).SetTarget(&o);
}

Routine LiveGame::SpawnComments() {
    co_await Seconds(spawnTimeMinSecComment);
    while (gameState == LiveState::Playing) {
        AddComment();
        const float delay = engine().Rand().Range(spawnTimeMinSecComment, spawnTimeMaxSecComment);
        co_await Seconds(delay);
    }
}

void LiveGame::AddComment() {
    GameObject* root = rootComment.Get();
    if (!root || !content || !prefabComment.Build) return;
    GameObject* row = nullptr;
    // With five rows present the oldest is used again. It is the first child and moves to the end,
    // which keeps child order equal to age order for the next call.
    if (root->Children().size() > 4) {
        row = root->Children().front();
        row->SetAsLastSibling();
    } else {
        row = &prefabComment.Build(gameObject().scene());
        row->SetParent(root);
    }
    row->SetActive(true);
    if (auto* group = row->GetComponent<ui::CanvasGroup>()) {
        group->alpha = 1;
        // A reused row may still carry its earlier delayed fade, which would hide the new comment
        // too soon.
        engine().Tweens().KillTarget(&group->gameObject());
        tween::Fade(*group, 0, 1.5f).SetDelay(8);
    }
    auto& random = engine().Rand();
    if (auto* u = row->Find("Username"); u && u->GetComponent<ui::Text>())
        u->GetComponent<ui::Text>()->text = "@" + Pick(random, content->Usernames);
    if (auto* i = row->Find("Icon"); i && i->GetComponent<ui::Image>())
        i->GetComponent<ui::Image>()->sprite = render::SpriteRegistry::Find(Pick(random, content->IconProfiles));
    // Both ends can be drawn, so the content needs three comment lists, at indexes 0 to 2, each
    // with at least one line.
    const int mood = random.RangeInclusive(0, 2);
    if (auto* c = row->Find("Comment"); c && c->GetComponent<ui::Text>())
        c->GetComponent<ui::Text>()->text = Pick(random, content->Comments[static_cast<size_t>(mood)]);
    if (auto* layout = root->GetComponent<ui::LayoutGroup>()) layout->ForceRebuild();
}

Routine LiveGame::AnimateBonusLikeToTarget() {
    const int32_t start = bonusLike;
    const int32_t end = targetBonusLike;
    const int32_t followers = Player()->GetCurrencyAmount(Attribute::Followers);
    bonusPlan = LiveRules::ClimbSteps(start, end, followers);
    auto& random = engine().Rand();
    std::array<float, LiveRules::BonusSteps> pause{};
    float sum = 0;
    // Only the last three of the five steps are followed by a rest; the first two keep a pause of
    // 0. The assignment runs before the addition, so each draw is both stored and summed.
    for (size_t k = 2; k < pause.size(); ++k) sum += pause[k] = random.Range(1.0f, 2.5f);
    // The five steps share what the rests leave: 60 seconds with rests adding up to 6 gives 10.8 a
    // step. If the rests exceed the time left, the step time is 0 and the count jumps from value
    // to value.
    const float stepTime = std::max(counterTime - sum, 0.0f) / LiveRules::BonusSteps;
    int32_t prev = start;
    for (size_t k = 0; k < bonusPlan.size(); ++k) {
        const int32_t next = bonusPlan[k];
        if (next == prev) continue;
        if (auto* p = particleLike.Get()) p->Play();
        // The climb eases as the tween library's integer tweens do, stepped here each frame so a
        // step costs no allocation.
        const int32_t from = bonusLike;
        const tween::Ease ease = engine().Tweens().DefaultEase();
        const double began = engine().Clock().time;
        // With a step time of 0 the body does not run, which also keeps the division below from
        // meeting a zero.
        for (double elapsed = 0; elapsed < stepTime; elapsed = engine().Clock().time - began) {
            // Once the result is taken the bonus is final; a further write here would change the
            // counter behind it.
            if (resultDecided) co_return;
            const int32_t value =
                tween::Blend(from, next, tween::Evaluate(ease, static_cast<float>(elapsed / stepTime)));
            if (value != bonusLike) {
                bonusLike = value;
                ShowLikes();
            }
            co_await NextFrame();
        }
        bonusLike = next;
        ShowLikes();
        if (auto* p = particleLike.Get()) p->Stop();
        if (pause[k] > 0) co_await Seconds(pause[k]);
        if (resultDecided) co_return;
        prev = next;
    }
    bonusLike = end;
    ShowLikes();
}

Routine LiveGame::AnimateViewerGimmickLoop() {
    auto& random = engine().Rand();
    while (gameState == LiveState::Playing && counterTime > 0) {
        const int32_t followers = Player()->GetCurrencyAmount(Attribute::Followers);
        // Worked out anew for each goal, because bonusLike keeps climbing during the show.
        const auto bounds = LiveRules::ViewerBounds(followers, bonusLike);
        const int32_t goal = random.RangeInclusive(bounds.Low, bounds.High);
        // Moves one viewer at a time, so 100 to 130 takes thirty steps. The show's end is tested
        // here too, or a distant goal would keep the number moving on the result screen.
        while (goal != currentViewer && gameState == LiveState::Playing && counterTime > 0) {
            currentViewer += goal > currentViewer ? 1 : -1;
            if (auto* l = labelViewer.Get()) l->text = FormatGrouped(currentViewer);
            co_await Seconds(0.01f);
        }
        co_await Seconds(random.Range(0.5f, 1.5f));
    }
}

}  // namespace Tessarin::Scripts::Runtime::Gameplay::Contexts
