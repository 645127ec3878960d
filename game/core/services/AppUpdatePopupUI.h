#pragma once
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "game/core/services/FirebaseManagerService.h"
#include "game/core/system/BaseService.h"

#include <string>

namespace Tessarin::Corvantine::Core::Services {

// The update popup of the start-up check: the two versions and a button to the store page.
// A required update never closes it; an optional one closes on the button.
class AppUpdatePopupUI : public System::BaseService {
public:
    engine::Ref<engine::GameObject> block;         // authored: full-screen blocker behind the popup
    engine::Ref<engine::ui::Text> messageText;     // authored, may be absent
    engine::Ref<engine::ui::Button> updateButton;  // authored, may be absent

    void StartService(System::BaseContext& ctx) override;
    void EndService() override {}

    void SetupPanel(const FirebaseManagerService::AppUpdateRequiredEvent& result);
    void Show();
    void Hide();
    void OnUpdateClicked();

    bool IsShown() const { return gameObject().activeSelf(); }
    const std::string& StoreUrl() const { return storeUrl; }
    bool IsRequired() const { return isRequired; }

private:
    void SetShown(bool shown);

    std::string storeUrl;
    bool isRequired = false;
};

}  // namespace Tessarin::Corvantine::Core::Services
