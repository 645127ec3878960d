/*
 * Runs a place the player visits: it collects tapped pickups, opens doors, walks the player up to
 * characters for talks and lays out rewards still owed. StartContext subscribes the handlers and
 * spawns pending rewards; EndContext takes the key handler off the app. sceneState ties the parts
 * together: a conversation or the start of a live show turns it Inactive, which blocks taps and
 * the Back key, and the end of a dialogue turns it Active again. Leaving goes through
 * ExitLocation, which may request an ad before the scene change.
 */
#include "game/gameplay/contexts/Location.h"

#include "engine/core/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Shortcuts.h"
#include "game/core/data/GameState.h"
#include "game/core/data/so/Location.h"
#include "game/core/data/so/Task.h"
#include "game/core/services/AdService.h"
#include "game/core/services/AudioManager.h"
#include "game/core/services/DBG.h"
#include "game/core/services/Fader.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/services/TaskManager.h"
#include "game/core/system/EventHandler.h"
#include "game/core/system/GameInstance.h"
#include "game/gameplay/components/ClickTarget.h"
#include "game/gameplay/components/CurrencyTargets.h"
#include "game/gameplay/components/NPCharacter.h"
#include "game/gameplay/components/WorldCurrency.h"
#include "game/gameplay/services/CameraController.h"
#include "game/gameplay/services/DialogueController.h"
#include "game/gameplay/services/Human.h"
#include "game/gameplay/services/NotificationController.h"
#include "game/gameplay/services/PlaceController.h"
#include "game/gameplay/services/PlayerInfo.h"
#include "game/gameplay/services/TaskHandler.h"

#include <algorithm>
#include <cmath>

namespace Tessarin::Corvantine::Gameplay::Contexts {

using Components::NPCharacter;
using Components::WorldCurrency;
using Core::Data::GameState;
using Core::Services::DBG;
using Core::System::EventHandler;
using Core::System::GameInstance;
using Core::System::SceneState;
using namespace Services;

namespace {
constexpr float LeaveDuration = 0.2f;
constexpr float DoorDuration = 0.2f;
constexpr float CameraSpeed = 5;    // world units a second during a walk-up
constexpr float WalkUpSnap = 0.2f;  // closer than this, the player is already there
constexpr float WalkUpFade = 0.5f;
constexpr float MusicTransition = 0.75f;
constexpr float PickupFront = 1;  // nearer the camera than the character it lies by

// However the rise ends (done, or cut short when a screen on top suspends the place), the popup
// is left as at its end: back in its spot, full size and hidden. Left up, the next one would rise
// from the raised spot.
class PopupRestore {
public:
    PopupRestore(engine::GameObject& popup, engine::Vec3 origin) : popup(&popup), origin(origin) {}
    PopupRestore(const PopupRestore&) = delete;
    PopupRestore& operator=(const PopupRestore&) = delete;
    ~PopupRestore() {
        auto* p = popup.Get();
        if (!p) return;
        // Tweens are stopped first; one still running would write over the position and scale set
        // below. The Ref covers a popup destroyed before the routine ends.
        engine::tween::TweensOf(*p).KillTarget(p);
        p->transform().SetLocalPosition(origin);
        p->transform().SetLocalScale({1, 1, 1});
        p->SetActive(false);
    }

private:
    engine::Ref<engine::GameObject> popup;
    engine::Vec3 origin;
};
}  // namespace

// Tests a circle by its left and right edges: with bounds from -10 to 10 and a radius of 1, x =
// 9.5 fails because the edge lies at 10.5. inView adds a camera test of both side points. Without
// a camera controller there is no limit to apply, so the answer is true.
bool Location::Reaches(engine::Vec2 at, float radius, bool inView) const {
    const auto* cam = Get<CameraController>();
    if (!cam) return true;
    const auto& b = cam->cameraBounds;
    if (at.x - radius < b.center.x - b.extents.x || at.x + radius > b.center.x + b.extents.x) return false;
    return !inView ||
           (cam->IsInsideCameraBounds({at.x - radius, at.y, 0}) && cam->IsInsideCameraBounds({at.x + radius, at.y, 0}));
}

// Treats the figure as a box 1.4 wide and 3 high standing on its feet, widened by the radius. With
// feet at the origin and a radius of 0.5, x = 1.1 overlaps and 1.3 does not; y overlaps between
// -0.5 and 3.5.
bool Location::HidesUnderPlayer(engine::Vec2 at, float radius) const {
    const auto* figure = Get<Human>();
    if (!figure) return false;
    constexpr float HalfWidth = 0.7f, Height = 3;
    const engine::Vec3 feet = figure->transform().Position();
    return std::abs(at.x - feet.x) < HalfWidth + radius && at.y + radius > feet.y && at.y - radius < feet.y + Height;
}

Components::CurrencyTargets* Location::Hud() const { return Answering<Components::CurrencyTargets>(); }

// References that do not resolve are left out, so the list can be shorter than the authored one
// but holds no nulls.
std::vector<std::shared_ptr<const Core::Data::SO::Task>> Location::Tasks() const {
    std::vector<std::shared_ptr<const Core::Data::SO::Task>> out;
    if (location)
        for (const auto& ref : location->Tasks)
            if (auto task = ref.Get()) out.push_back(std::move(task));
    return out;
}

void Location::DeclareNeeds(Core::System::SceneNeeds& needs) {
    needs.App(playerDataManager);
    needs.App(adService);
    needs.App(taskManager);
    needs.App(audio);
    needs.App(fader);
    needs.Own(taskHandler);
    needs.Own(playerInfo);
    needs.Own(placeController);
    needs.Own(dialogue);
    needs.Own(player);
    needs.Own(notif);
    needs.Reference("location", location != nullptr);
}

void Location::StartContext() {
    DBG::Log("Location starting " + gameObject().name());
    // The key handler goes to the app while the others go to this context, so it is the one that
    // SuspendContext and EndContext take off by hand.
    App().Subscribe(EventHandler<Core::System::InputKey>(this, &Location::OnInputKey));
    Subscribe(EventHandler<Core::System::BackPress>(this, &Location::OnBackPress));
    Subscribe(EventHandler<ObjectClick>(this, &Location::OnObjectClickHandler));
    Subscribe(EventHandler<DialogEnd>(this, &Location::OnDialogEndHandler));
    Subscribe(EventHandler<DialogStart>(this, &Location::OnDialogStartHandler));
    if (auto* popup = friendshipPoint.Get()) popup->SetActive(false);
    SetupLocation();
    SceneContext::StartContext();
    playerDataManager->CheckDailyCompletedShortTask();
    PlayMusic();
}

void Location::PlayMusic() const {
    if (!location->BGM.empty()) audio->PlayBGM(location->BGM, true, 1, MusicTransition);
}

void Location::EndContext() {
    SceneContext::EndContext();
    // The app may already be gone when the scene is torn down, hence the test. While it lives, a
    // handler left on it would still point at this object.
    if (auto* app = GameInstance::Instance())
        app->Unsubscribe(EventHandler<Core::System::InputKey>(this, &Location::OnInputKey));
}

// TaskDone comes from the app, so this call needs a matching StopFollowingTaskOffers; DetailClose
// is subscribed on the context itself.
void Location::FollowTaskOffers() {
    App().Subscribe(EventHandler<Core::Services::TaskDone>(this, &Location::SpawnRewardsOfTaskDone));
    Subscribe(EventHandler<DetailClose>(this, &Location::ReplayNotMetDialogue));
}

void Location::StopFollowingTaskOffers() {
    if (auto* app = GameInstance::Instance())
        app->Unsubscribe(EventHandler<Core::Services::TaskDone>(this, &Location::SpawnRewardsOfTaskDone));
}

void Location::SpawnRewardsOfTaskDone(Core::Services::TaskDone done) {
    if (!done.ActiveTask || done.ActiveTask->ShortTask) return;
    SpawnMissingRewards();
    StartRoutine(ShowBannerOnceTaskCleared());
}

engine::Routine Location::ShowBannerOnceTaskCleared() {
    // The record lets go of the done task after its announcement; the banner would show it again.
    co_await engine::NextFrame();
    // A talk under way hides the banner; its end brings it back.
    if (sceneState == SceneState::Active) ShowBannerAfterTask();
}

void Location::ShowBannerAfterTask() { notif->RefreshNotification(); }

void Location::ReplayNotMetDialogue(DetailClose) {
    auto* character = NotMetSpeaker();
    if (!lastNotMetDialogue || !character) return;
    // Cleared before the talk starts, so a stored dialogue is replayed at most once. With no
    // speaker at hand the early return keeps it for the next close.
    auto notMet = std::move(lastNotMetDialogue);
    lastNotMetDialogue.reset();
    StartRoutine(StartConversation(*character, std::move(notMet)));
}

void Location::SuspendContext() {
    // Without this the Back key would still reach the place while another screen lies on top.
    App().Unsubscribe(EventHandler<Core::System::InputKey>(this, &Location::OnInputKey));
    SceneContext::SuspendContext();
}

void Location::ResumeContext() {
    SceneContext::ResumeContext();
    App().Subscribe(EventHandler<Core::System::InputKey>(this, &Location::OnInputKey));
    StartRoutine(fader->StartFade(true, 0.2f));
    PlayMusic();
}

void Location::OnDialogStart(DialogStart) {
    // From here until OnDialogEnd, taps on objects and the Back key are ignored.
    sceneState = SceneState::Inactive;
    placeController->SetAllVisibilityPlaces(false);
    playerInfo->ShowUI(false);
    adService->HideBanner();
}

void Location::OnDialogEnd(DialogEnd) {
    sceneState = SceneState::Active;
    placeController->SetAllVisibilityPlaces(true);
    playerInfo->ShowUI(true);
    // Strictly past LiveReady: at that step itself the banner stays hidden.
    if (playerDataManager->GameState() > GameState::LiveReady) adService->ShowBanner();
}

void Location::OnObjectClickHandler(ObjectClick click) {
    if (!click.Target || sceneState != SceneState::Active) return;
    // Pickups are collected in every place, whatever the place does with its other taps.
    if (auto* pickup = click.Target->gameObject().GetComponent<WorldCurrency>()) {
        pickup->CollectThisCurrency();
        return;
    }
    OnClickObject(click);
}

void Location::OnClickObject(ObjectClick click) {
    if (!click.Target || sceneState != SceneState::Active) return;
    DBG::Log("Clicked object " + click.Target->gameObject().name());
    const auto& position = click.Target->transform().Position();
    const engine::Vec2 at{position.x, position.y};
    const std::string& id = click.Target->Identifier();
    // A target with any other identifier does nothing here beyond the log line above.
    if (id == "Exit") StartRoutine(ExitWithDoor(at, DoorDuration));
    else if (id == "Wardrobe") StartRoutine(AnimateSceneEnter(at, "DressUp", DoorDuration));
    else if (id == "HairSalon") StartRoutine(AnimateSceneEnter(at, "HairSalon", DoorDuration));
}

void Location::OnInputKey(Core::System::InputKey key) {
    if (key.Type == Core::System::KeyType::Back && sceneState == SceneState::Active) ExitLocation();
}

void Location::OnBackPress(Core::System::BackPress) { ExitLocation(); }

void Location::ExitLocation() {
    // A second way out while a door zoom or a fade runs would ask for an ad and then be ignored.
    if (!CanChangeScene()) return;
    // Uses the same limit as the banner, and comes after the check above so that a refused exit
    // requests nothing.
    if (playerDataManager->GameState() > GameState::LiveReady) adService->RequestInterstitial();
    StartRoutine(ExitScene(LeaveDuration));
}

void Location::StartLive() {
    sceneState = SceneState::Inactive;
    StartRoutine(ChangeScene("LiveGame", true, 0.2f));
}

void Location::SetupLocation() {
    if (!playerDataManager->HasReward(*location)) return;
    // A copy, so the loop stays valid if the saved list changes while pickups are being spawned.
    const auto pending = playerDataManager->Data().PendingRewards;
    for (const auto& id : pending) {
        const auto task = taskManager->GetTaskById(id);
        if (task && task->Location.Id == location->Id) SpawnRewards(*task);
    }
}

// The search reaches beyond this scene, so characters of other loaded scenes are removed first.
// Sorting makes the choice stable: if two characters share the task's id, the one with the lower
// instance id is returned.
NPCharacter* Location::CharacterOf(const Core::Data::SO::Task& task) const {
    auto all = engine().FindObjectsOfType<NPCharacter>();
    std::erase_if(all, [this](NPCharacter* c) { return &c->gameObject().scene() != &gameObject().scene(); });
    std::sort(all.begin(), all.end(), [](NPCharacter* a, NPCharacter* b) { return a->InstanceId() < b->InstanceId(); });
    DBG::Log("all npc = " + std::to_string(all.size()));
    for (auto* c : all)
        if (c->Data() && c->Data()->Id == task.NPC.Id) return c;
    return nullptr;
}

void Location::SpawnRewards(const Core::Data::SO::Task& task) {
    NPCharacter* character = CharacterOf(task);
    if (!character || !WorldCurrencyPrefab) return;
    // Each reward gets its own pickup, so a task with three rewards puts down three at the same
    // spot. The task id goes along with each, and HasPickupFor and PointAtPickups find them by it.
    for (const auto& reward : task.Rewards) {
        WorldCurrency& pickup = WorldCurrencyPrefab(*this);
        // In front of the character: where a finger covers both, the pickup takes the tap.
        const engine::Vec3 at = character->RewardLocation();
        pickup.transform().SetPosition({at.x, at.y, at.z - PickupFront});
        pickup.SetCurrencySprite(
            reward.Type, reward.Value, engine::InterfaceRef<Components::PickupPlace>(this), [] {}, task.Id);
    }
}

// One uncollected pickup is enough. A task with two of its three rewards already taken is
// therefore not spawned again by SpawnMissingRewards.
bool Location::HasPickupFor(const std::string& taskId) const {
    for (auto* pickup : engine().FindObjectsOfType<WorldCurrency>())
        if (!pickup->Collected() && pickup->TaskId() == taskId &&
            &pickup->gameObject().scene() == &gameObject().scene())
            return true;
    return false;
}

size_t Location::PickupCount() const {
    size_t count = 0;
    for (auto* pickup : engine().FindObjectsOfType<WorldCurrency>())
        if (!pickup->Collected() && &pickup->gameObject().scene() == &gameObject().scene()) ++count;
    return count;
}

void Location::PointAtPickups(const std::string& taskId) {
    for (auto* pickup : engine().FindObjectsOfType<WorldCurrency>()) {
        if (pickup->Collected() || pickup->TaskId() != taskId || &pickup->gameObject().scene() != &gameObject().scene())
            continue;
        engine::GameObject* marker = pickup->gameObject().Find("Marker");
        // An active marker doubles as the sign that it is already bobbing. A second endless tween
        // would take its base height from mid-bounce and fight the first.
        if (!marker || marker->activeSelf()) continue;
        marker->SetActive(true);
        const engine::Vec3 p = marker->transform().LocalPosition();
        engine::tween::LocalMove(*marker, {p.x, p.y + 0.2f, p.z}, 0.4f).SetLoops(-1, engine::tween::LoopType::Yoyo);
    }
}

// Can run repeatedly, since tasks whose pickups still lie here are skipped. A task whose character
// is not in this scene yields nothing, as SpawnRewards then returns early.
void Location::SpawnMissingRewards() {
    const auto pending = playerDataManager->Data().PendingRewards;
    for (const auto& id : pending)
        if (const auto task = taskManager->GetTaskById(id); task && !HasPickupFor(id)) SpawnRewards(*task);
}

bool Location::CollectTaskReward(const std::string& taskId) { return taskManager->CollectPendingReward(taskId); }

// Brings camera and player into position, then opens the talk. What is needed from the character
// is read before the first wait, because it may be destroyed during one; afterwards only the Ref
// is consulted.
engine::Routine Location::StartConversation(NPCharacter& character, DialoguePtr talk) {
    lastCharTalk = &character;
    // Set before the waits, so that taps during the approach cannot open a door or start a second
    // talk.
    sceneState = SceneState::Inactive;
    engine::Ref<NPCharacter> who(&character);
    const float xTarget = character.PlayerTargetX();
    // Frames both figures: with the player bound for x = 2 and the character at 4, the camera aims
    // at 3. Coming from 8 it covers 5 units at speed 5, which takes 1 second.
    const float midpoint = (xTarget + character.transform().Position().x) / 2;
    if (auto* cam = Kamera()) {
        auto& camObject = cam->gameObject();
        engine::Vec3 to = camObject.transform().Position();
        const float duration = std::abs(to.x - midpoint) / CameraSpeed;
        to.x = midpoint;
        co_await engine::tween::MakeWait(engine::tween::Move(camObject, to, duration));
    }
    // The player does not walk but is moved while the screen is faded out. A gap of 0.15 lies
    // under the snap distance and skips both fades; a gap of 0.5 takes them.
    if (std::abs(player->transform().Position().x - xTarget) >= WalkUpSnap) {
        co_await fader->StartFade(false, WalkUpFade);
        engine::Vec3 at = player->transform().Position();
        at.x = xTarget;
        player->transform().SetPosition(at);
        co_await fader->StartFade(true, WalkUpFade);
    }
    if (who.Get()) dialogue->StartNewDialogue(std::move(talk), false);
}

engine::Routine Location::AnimateFriendshipPoint(int32_t point) { return RaiseFriendshipPopup(friendshipPoint, point); }

engine::Routine Location::RaiseFriendshipPopup(engine::Ref<engine::GameObject> which, int32_t point) {
    auto* popup = which.Get();
    if (!popup) co_return;
    const PopupRestore restore(*popup, popup->transform().LocalPosition());
    const engine::Vec3 raised = popup->transform().LocalPosition() + engine::Vec3{0, 1, 0};
    popup->SetActive(true);
    if (auto* label = popup->GetComponentInChildren<engine::render::WorldText>(true))
        label->text = std::to_string(point);
    engine::tween::Scale(*popup, 1.0f, 0.4f).SetEase(engine::tween::Ease::OutBack);
    auto rise = engine::tween::LocalMove(*popup, raised, 0.5f).SetEase(engine::tween::Ease::OutBack);
    co_await engine::tween::MakeWait(rise);
    // Only the rise was awaited, with the shorter scale tween running beside it. The popup is thus
    // up for 0.5 seconds of rise and 1 of rest before the destructor of restore hides it.
    co_await engine::Seconds(1);
}

Core::Data::GameState Location::Step() const { return playerDataManager->GameState(); }

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
