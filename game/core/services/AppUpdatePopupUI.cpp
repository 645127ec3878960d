/*
 * Fills, shows and hides the update popup. Starting the service hides it and wires the button.
 * SetupPanel later stores the address and the required flag, writes the message and shows the
 * popup, and a click reads those two stored values to decide whether to open the page and whether
 * to close.
 */
#include "game/core/services/AppUpdatePopupUI.h"

#include "engine/core/Application.h"
#include "game/core/services/DBG.h"

#include <algorithm>
#include <cctype>

namespace Tessarin::Corvantine::Core::Services {

namespace {
// Empty text counts as blank, since all_of holds on an empty range. The unsigned char parameter
// matters: isspace is undefined for negative values.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

void AppUpdatePopupUI::StartService(System::BaseContext& ctx) {
    BaseService::StartService(ctx);
    Hide();
    if (engine::ui::Button* button = updateButton.Get()) {
        engine::Ref<AppUpdatePopupUI> self(this);
        button->AddListener([self] {
            if (AppUpdatePopupUI* popup = self.Get()) popup->OnUpdateClicked();
        });
    }
    SetReady();
}

void AppUpdatePopupUI::SetupPanel(const FirebaseManagerService::AppUpdateRequiredEvent& result) {
    storeUrl = result.StoreUrl;
    isRequired = result.IsRequiredUpdate;
    if (engine::ui::Text* label = messageText.Get()) {
        label->text = std::string(isRequired ? "A new update is required to continue.\n\nCurrent: "
                                             : "A new update is available.\n\nCurrent: ") +
                      result.LocalVersion + "\nLatest: " + result.RemoteVersion;
    }
    DBG::Log("Required update");
    Show();
}

void AppUpdatePopupUI::Show() { SetShown(true); }
void AppUpdatePopupUI::Hide() { SetShown(false); }

void AppUpdatePopupUI::SetShown(bool shown) {
    if (engine::GameObject* blocker = block.Get()) blocker->SetActive(shown);
    gameObject().SetActive(shown);
}

void AppUpdatePopupUI::OnUpdateClicked() {
    // A blank address opens nothing, yet an optional popup still closes on the click.
    if (!IsBlank(storeUrl)) engine::Application::OpenURL(storeUrl);
    // A required update keeps the popup, so the store can be opened again.
    if (!isRequired) Hide();
}

}  // namespace Tessarin::Corvantine::Core::Services
