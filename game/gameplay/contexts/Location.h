#pragma once
// Read first: the base of every place the player enters (home, cafe, gym, market, studio,
// boutique, salon). It owns what places share: the start order, the reactions to conversations
// (scene Inactive, markers and HUD hidden), the doors "Exit", "Wardrobe" and "HairSalon", leaving
// by the back key or the HUD's back button, the walk-up before a talk, the pickups of pending task
// rewards at the task's character and the friendship-point popup. Places override the virtual
// steps below and call the base where they keep its behaviour.
//  - A tapped pickup (`WorldCurrency`) is collected here for every place, before the place's own
//    tap handler sees the tap: the first pickup of a task pays all of that task's rewards and
//    saves; the others only fly.
//  - When every service is ready at once, OnAllServicesReady runs inside the base's
//    StartContext: a place prepares its own objects before calling the base start.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/data/GameDatabase.h"
#include "game/core/data/GameState.h"
#include "game/core/services/TaskEvents.h"
#include "game/core/system/InputEvents.h"
#include "game/core/system/SceneContext.h"
#include "game/core/system/SceneEvents.h"
#include "game/gameplay/components/InteractionEvents.h"
#include "game/gameplay/components/PickupPlace.h"
#include "game/gameplay/services/PlaceInfo.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Tessarin::Corvantine::Core {
class AudioManager;
}
namespace Tessarin::Corvantine::Core::Services {
class AdService;
class Fader;
class PlayerDataManager;
class TaskManager;
}  // namespace Tessarin::Corvantine::Core::Services
namespace Tessarin::Corvantine::Gameplay::Components {
class NPCharacter;
class WorldCurrency;
}  // namespace Tessarin::Corvantine::Gameplay::Components
namespace Tessarin::Corvantine::Gameplay::Services {
class DialogueController;
class Human;
class NotificationController;
class PlaceController;
class PlayerInfo;
class TaskHandler;
}  // namespace Tessarin::Corvantine::Gameplay::Services

namespace Tessarin::Corvantine::Gameplay::Contexts {

class Location : public Core::System::SceneContext, public Services::PlaceInfo, public Components::PickupPlace {
public:
    using LocationPtr = std::shared_ptr<const Core::Data::SO::Location>;
    // Makes one pickup object under the place; the kit's template.
    using CurrencyTemplate = std::function<Components::WorldCurrency&(Location&)>;

    // Authored.
    LocationPtr location;
    std::shared_ptr<const Core::Data::GameDatabase> database;  // keeps the linked assets alive
    engine::Ref<engine::GameObject> friendshipPoint;           // optional; a Text among its children
    CurrencyTemplate WorldCurrencyPrefab;

    const LocationPtr& LocationData() const override { return location; }
    std::vector<std::shared_ptr<const Core::Data::SO::Task>> Tasks() const;

    void SpawnRewards(const Core::Data::SO::Task& task);
    // Pickups for every pending task id of a character standing here that has none lying yet.
    void SpawnMissingRewards();
    engine::Routine StartConversation(Components::NPCharacter& character, Services::DialoguePtr dialogue);
    engine::Routine AnimateFriendshipPoint(int32_t point);
    // The rise of a friendship popup showing `point`; the base's and a place's own popups alike.
    engine::Routine RaiseFriendshipPopup(engine::Ref<engine::GameObject> popup, int32_t point);
    void ExitLocation();
    void StartLive();
    // Pays the whole pending reward of one task, once: true when it was pending.
    bool CollectTaskReward(const std::string& taskId) override;
    bool Reaches(engine::Vec2 at, float radius, bool inView) const override;
    bool HidesUnderPlayer(engine::Vec2 at, float radius) const override;
    Components::CurrencyTargets* Hud() const override;
    size_t PickupCount() const;
    // Shows the bobbing marker over each pickup of the task lying here (the template's child
    // "Marker"): a new player does not know yet that the coins are to be tapped.
    void PointAtPickups(const std::string& taskId);

    Components::NPCharacter* LastCharTalk() const { return lastCharTalk.Get(); }

protected:
    // Shows or hides an authored story object; a missing one is left alone.
    static void Show(const engine::Ref<engine::GameObject>& o, bool show) {
        if (auto* g = o.Get()) g->SetActive(show);
    }

    void DeclareNeeds(Core::System::SceneNeeds& needs) override;
    void StartContext() override;
    void EndContext() override;
    void SuspendContext() override;
    void ResumeContext() override;

    virtual void OnDialogStart(Services::DialogStart start);
    virtual void OnDialogEnd(Services::DialogEnd end);
    virtual void OnClickObject(Services::ObjectClick click);
    virtual void SetupLocation();

    void OnInputKey(Core::System::InputKey key);
    void OnBackPress(Core::System::BackPress press);
    // For the places whose characters offer tasks (gym, market, studio), from their start to
    // their end: a main task done while here lays out its missing pickups, and the not-met talk
    // of an offer plays again with NotMetSpeaker once the offer closes.
    void FollowTaskOffers();
    void StopFollowingTaskOffers();
    // Who says the not-met talk: the character of the last walk-up unless a place knows better.
    virtual Components::NPCharacter* NotMetSpeaker() const { return lastCharTalk.Get(); }
    // The banner again once a main task done here has laid out its pickups: the task panels
    // slid it away, and the step the task raised has its goal to tell.
    virtual void ShowBannerAfterTask();
    // A friend met in this place (gym, market; LocationFriends.cpp). A tap
    // starts the talk of the friend level through the walk-up. The end of a talk with the friend
    // gives the follow-up's exhaustion, the first talk's points or the day's claim, and opens the
    // offer the talk ended on. Leaving after the first talk makes a friend (saved).
    void TalkToFriend(Components::NPCharacter& who);
    void FriendReaction(Components::NPCharacter& who, const Services::DialogEnd& end);
    void MakeFriendIfMet(const Components::NPCharacter* who);
    void PlayMusic() const;
    // The saved story step (Intro before the player's record is there).
    Core::Data::GameState Step() const;

    Services::PlayerInfo* playerInfo = nullptr;
    Services::PlaceController* placeController = nullptr;
    Services::Human* player = nullptr;
    Services::DialogueController* dialogue = nullptr;
    Services::NotificationController* notif = nullptr;
    Services::TaskHandler* taskHandler = nullptr;
    Core::Services::PlayerDataManager* playerDataManager = nullptr;
    Core::Services::AdService* adService = nullptr;
    Core::Services::TaskManager* taskManager = nullptr;
    Core::AudioManager* audio = nullptr;
    Core::Services::Fader* fader = nullptr;
    engine::Ref<Components::NPCharacter> lastCharTalk;
    Services::DialoguePtr lastNotMetDialogue;  // for the places: replayed once an offer closes

private:
    void OnObjectClickHandler(Services::ObjectClick click);
    void OnDialogStartHandler(Services::DialogStart start) { OnDialogStart(std::move(start)); }
    void OnDialogEndHandler(Services::DialogEnd end) { OnDialogEnd(std::move(end)); }
    Components::NPCharacter* CharacterOf(const Core::Data::SO::Task& task) const;
    void SpawnRewardsOfTaskDone(Core::Services::TaskDone done);
    engine::Routine ShowBannerOnceTaskCleared();
    void ReplayNotMetDialogue(Services::DetailClose close);
    bool HasPickupFor(const std::string& taskId) const;
};

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
