#pragma once
// The context of the test set: a small place that plays every touch of the places together
// (drag and tap, conversations, the banner, the task panels, short-task spots, markers and the
// edge pointer) until the real places replace it. A tap on a character plays its talk; a talk
// that ends on a task opens the offer; a finished task's rewards wait on a pickup.
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "game/core/data/GameDatabase.h"
#include "game/core/services/TaskEvents.h"
#include "game/core/system/InputEvents.h"
#include "game/core/system/SceneContext.h"
#include "game/gameplay/services/InteractionEvents.h"

#include <memory>
#include <string>
#include <vector>

namespace Tessarin::Corvantine::Gameplay::Contexts {

class TestPlace : public Core::System::SceneContext {
public:
    struct Talk {
        std::string identifier;  // the character's ClickTarget
        Services::DialoguePtr dialogue;
    };

    // Authored.
    std::shared_ptr<const Core::Data::GameDatabase> database;  // keeps the linked assets alive
    std::vector<Talk> talks;
    engine::Ref<engine::GameObject> rewardPickup;  // shown while a finished task's rewards wait
    std::vector<engine::Ref<engine::GameObject>> pointerTargets;  // what the edge arrow looks for

    void StartTalk(const std::string& identifier);
    void CollectRewards();

protected:
    void StartContext() override;
    void OnAllServicesReady() override;
    void EndContext() override;

private:
    void OnObjectClick(Services::ObjectClick click);
    void OnDialogEnd(Services::DialogEnd end);
    void OnDetailClose(Services::DetailClose close);
    void OnTaskDone(Core::Services::TaskDone done);
    void OnBackPress(Core::System::BackPress press);
    void OnInputKey(Core::System::InputKey key);
    void RefreshPickup();

    Services::DialoguePtr lastNotMet;
};

}  // namespace Tessarin::Corvantine::Gameplay::Contexts
