/*
 * Runs the in-game phone: showing it, choosing its app icons by story progress, opening screens on
 * top of the scene, and editing the volumes. SetupMenu must run before the phone is shown, because
 * it supplies the scene and the player data that the other methods read. Slider moves change the
 * player data in memory and the audio at once; saving waits until the settings close or the phone
 * goes away.
 */
#include "game/gameplay/components/PhoneMenu.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "game/core/data/GameState.h"
#include "game/core/services/AdService.h"
#include "game/core/services/AudioManager.h"
#include "game/core/services/DBG.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/system/GameInstance.h"
#include "game/core/system/SceneContext.h"

#include <exception>

namespace Tessarin::Corvantine::Gameplay::Components {

using Core::AudioManager;
using Core::Data::GameState;
using Core::Services::AdService;
using Core::Services::DBG;
using Core::Services::PlayerDataManager;
using Core::System::GameInstance;
using Core::System::SceneContext;

bool PhoneMenu::IsOpen() const { return gameObject().activeSelf(); }

void PhoneMenu::Start() {
    if (auto* panel = settingPanel.Get()) panel->SetActive(false);
}

// Leaves the phone hidden. If there is no game instance, the audio and player data references are
// not set here, and the methods using them skip that work.
void PhoneMenu::SetupMenu(SceneContext& context) {
    parent = &context;
    if (auto* app = GameInstance::Instance()) {
        audioManager = app->Get<AudioManager>();
        pdm = app->Get<PlayerDataManager>();
    }
    gameObject().SetActive(false);
}

void PhoneMenu::ShowPhoneMenu(bool show) {
    // Looked up on use and kept once found; a failed lookup is tried again at the next call.
    if (!adService)
        if (auto* app = GameInstance::Instance()) adService = app->Get<AdService>();
    if (!show) {
        if (auto* ads = adService.Get()) ads->HideBanner();
    } else {
        auto* p = pdm.Get();
        // The banner needs progress past LiveReady, and without player data it is not requested.
        // Hiding it above has no such condition.
        if (auto* ads = adService.Get(); ads && p && p->GameState() > GameState::LiveReady) ads->ShowBanner();
        SetupAppIcons();
    }
    gameObject().SetActive(show);
}

// Switches every icon off first, then adds them by step, so a repeated call leaves nothing over
// from an earlier one. At LiveReady itself the social app, button 3 and the live app show, while
// button 2 waits for a later step.
void PhoneMenu::SetupAppIcons() {
    for (const auto& button : appButtons)
        if (auto* b = button.Get()) b->SetActive(false);
    if (auto* live = liveApp.Get()) live->gameObject().SetActive(false);
    if (auto* social = socMedApp.Get()) social->SetActive(false);
    auto* p = pdm.Get();
    // Missing player data is treated as the Intro step.
    const GameState step = p ? p->GameState() : GameState::Intro;
    if (step < GameState::CheckPhone) return;
    if (auto* social = socMedApp.Get()) social->SetActive(true);
    if (appButtons.size() > 3)
        if (auto* b = appButtons[3].Get()) b->SetActive(true);
    if (step < GameState::LiveReady) return;
    if (auto* live = liveApp.Get()) {
        live->gameObject().SetActive(true);
        // The live show starts from home only.
        auto* scene = parent.Get();
        live->interactable = scene && scene->IsApartmentScene();
    }
    // Earlier steps have already returned, so "not LiveReady" means past it here.
    if (step != GameState::LiveReady && appButtons.size() > 2)
        if (auto* b = appButtons[2].Get()) b->SetActive(true);
}

bool PhoneMenu::OpenOnTop(const std::string& sceneName) {
    auto* scene = parent.Get();
    return scene && scene->OpenOnTop(sceneName, 0.2f);
}

void PhoneMenu::OpenLive() {
    DBG::Log("Open live");
    // The phone closes only if the screen really opened; a refused opening leaves it up.
    if (OpenOnTop("LiveGame")) ShowPhoneMenu(false);
}

void PhoneMenu::OpenFriendList() {
    DBG::Log("Open friend list");
    if (OpenOnTop("FriendList")) ShowPhoneMenu(false);
}

void PhoneMenu::OpenProfile() {
    DBG::Log("Open profile");
    auto* scene = parent.Get();
    // Checked before ProfileArgs is touched, so a refused opening leaves the arguments as they
    // were.
    if (!scene || !scene->CanChangeScene()) return;
    if (auto* app = GameInstance::Instance()) app->ProfileArgs.OpenStats = false;
    OpenOnTop("Profile");
}

void PhoneMenu::ClickSetting(bool show) {
    if (auto* panel = settingPanel.Get()) panel->SetActive(show);
    settingsOpen = show;
    auto* p = pdm.Get();
    if (show) {
        if (p) {
            // Set without notifying, so that filling the sliders from the saved volumes does not
            // count as the player moving them.
            if (auto* s = volumeSfx.Get()) s->SetValueWithoutNotify(p->Data().SfxVolume);
            if (auto* s = volumeBGM.Get()) s->SetValueWithoutNotify(p->Data().BgmVolume);
        }
        if (auto* v = version.Get()) v->text = "v" + engine::Application::Version();
    } else if (p) {
        // Closing the panel writes the volumes once, instead of on every slider step.
        p->SaveData();
    }
}

void PhoneMenu::OnSfxValueChanged() {
    auto* slider = volumeSfx.Get();
    if (!slider) return;
    // Without player data the volume still reaches the audio manager, but it is not kept.
    if (auto* p = pdm.Get()) p->Data().SfxVolume = slider->value();
    if (auto* audio = audioManager.Get()) audio->SetSFXVolume(slider->value());
}

void PhoneMenu::OnBGMValueChanged() {
    auto* slider = volumeBGM.Get();
    if (!slider) return;
    if (auto* p = pdm.Get()) p->Data().BgmVolume = slider->value();
    if (auto* audio = audioManager.Get()) audio->SetBGMVolume(slider->value());
}

void PhoneMenu::ClickRateUs() { engine::Application::OpenURL(storeLink); }

void PhoneMenu::ClickPrivacyPolicy() { engine::Application::OpenURL(privacyLink); }

void PhoneMenu::SaveVolumesIfOpen() {
    // ClickSetting(false) clears this flag when it saves, so hiding the phone afterwards does not
    // save again.
    if (!settingsOpen) return;
    auto* p = pdm.Get();
    if (!p) return;
    p->SaveData();
}

// Closing the phone, suspending or ending its scene with the settings open keeps the volumes.
void PhoneMenu::OnDisable() { SaveVolumesIfOpen(); }

void PhoneMenu::OnDestroy() { SaveVolumesIfOpen(); }

}  // namespace Tessarin::Corvantine::Gameplay::Components
