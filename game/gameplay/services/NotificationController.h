#pragma once
// Read first: the banner that slides in from the left with the story's current goal (row 0)
// and the running task (row 1); at the step ExploreHarlem it also counts and lists the places
// visited. Every show or hide stops the slides under way and their pending completions, so a
// late "hide rows" never empties a banner shown since.
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "game/core/data/GameState.h"
#include "game/core/data/so/Location.h"
#include "game/core/data/so/NotificationStory.h"
#include "game/core/data/so/TutorialStory.h"
#include "game/core/system/BaseService.h"
#include "game/core/system/ServiceEvents.h"

#include <memory>
#include <string>
#include <vector>

namespace Tessarin::Corvantine::Gameplay::Services {

class NotificationController : public Core::System::BaseService {
public:
    static constexpr float xHide = -1080;
    static constexpr float xShow = 0;

    // Authored.
    engine::Ref<engine::ui::RectTransform> rootUi;
    engine::Ref<engine::GameObject> rootNotif0;
    engine::Ref<engine::GameObject> rootNotif1;
    engine::Ref<engine::ui::Text> content;
    engine::Ref<engine::ui::Text> contentTask;
    engine::Ref<engine::ui::Image> logo;
    engine::Ref<engine::ui::Image> logoTask;
    engine::Ref<engine::ui::Button> button;
    std::shared_ptr<const Core::Data::SO::TutorialStory> tutorialStory;
    engine::Ref<engine::GameObject> rootSub;
    std::vector<engine::Ref<engine::ui::Text>> labelMissions;
    std::vector<std::shared_ptr<const Core::Data::SO::Location>> otherLocations;
    engine::Color colorDone{0.6f, 0.6f, 0.6f, 1};

    void StartService(Core::System::BaseContext& ctx) override;
    void EndService() override;

    void ResetNotification();
    void RefreshNotification();
    void ShowTutorialNotification(Core::Data::GameState gameState, float delay);
    // The row's icon becomes the named sprite when a name is given; empty keeps the icon.
    void ShowNotification(const std::string& description, const std::string& imgLogo, float animTime, float delay);
    void ShowTaskNotification(const std::string& description, const std::string& imgLogo, float animTime, float delay);
    void UpdateTaskNotification(const std::string& description);
    // Hides the task row alone (the task it showed ended without completing).
    void HideTaskNotification();
    void ShowLastNotification(float animTime, float delay);
    void HideNotification();
    void ShowSubMission(bool show);
    const Core::Data::SO::NotificationStory* GetNotificationState(Core::Data::GameState state) const;
    void ClickNotification();

    const std::string& LogoName() const { return logoName; }
    const std::string& LogoTaskName() const { return logoTaskName; }

private:
    void OnAllServiceReady(Core::System::AllServicesReady ready);
    void OnResume(Core::System::ContextResume resume);
    void SlideTo(float x, float animTime, float delay);
    void StopSlides();

    std::string logoName;
    std::string logoTaskName;
};

}  // namespace Tessarin::Corvantine::Gameplay::Services
