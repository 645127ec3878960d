#pragma once
// The player's in-game phone: app icons by story step, scenes opened on top of the phone's own
// scene, and the settings panel with the two volumes, the version and two web links.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

#include <string>
#include <vector>

namespace Tessarin::Corvantine::Core {
class AudioManager;
}
namespace Tessarin::Corvantine::Core::Services {
class PlayerDataManager;
class AdService;
}  // namespace Tessarin::Corvantine::Core::Services
namespace Tessarin::Corvantine::Core::System {
class SceneContext;
}

namespace Tessarin::Corvantine::Gameplay::Components {

class PhoneMenu : public engine::Component {
public:
    // Authored.
    std::vector<engine::Ref<engine::GameObject>> appButtons;  // at least four; 2 and 3 follow the story
    engine::Ref<engine::GameObject> socMedApp;
    engine::Ref<engine::ui::Button> liveApp;
    engine::Ref<engine::GameObject> settingPanel;
    engine::Ref<engine::ui::Slider> volumeSfx;
    engine::Ref<engine::ui::Slider> volumeBGM;
    engine::Ref<engine::ui::Text> version;
    std::string privacyLink = "https://tessarin.games/privacy-policy";
    std::string storeLink = "https://tessarin.games/apps/5";

    void SetupMenu(Core::System::SceneContext& context);
    void ShowPhoneMenu(bool show);
    bool IsOpen() const;
    void OpenLive();
    void OpenFriendList();
    void OpenProfile();
    void ClickSetting(bool show);
    void OnSfxValueChanged();
    void OnBGMValueChanged();
    void ClickRateUs();
    void ClickPrivacyPolicy();

protected:
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void SetupAppIcons();
    // Opens a scene on top of the phone's scene; a scene not built yet is logged, not opened.
    bool OpenOnTop(const std::string& sceneName);
    void SaveVolumesIfOpen();

    engine::Ref<Core::System::SceneContext> parent;
    engine::Ref<Core::Services::PlayerDataManager> pdm;
    engine::Ref<Core::AudioManager> audioManager;
    engine::Ref<Core::Services::AdService> adService;
    bool settingsOpen = false;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
