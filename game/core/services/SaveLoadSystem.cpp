/*
 * Path, existence and cipher calls go through Store to one SaveFileStore, which Open tries to
 * build a single time. Open leaves either the store or settingsError filled, and Store turns the
 * latter into a thrown SaveFileStore::Error. Problem and SavingRefused hand back a reason instead
 * of throwing it.
 */
#include "game/core/services/SaveLoadSystem.h"

#include "engine/core/Application.h"
#include "game/core/services/DBG.h"

namespace Tessarin::Corvantine::Core::Services {

namespace fs = std::filesystem;
using Data::SO::EncryptionSettingsSO;

void SaveLoadSystem::StartService(System::BaseContext& ctx) {
    BaseService::StartService(ctx);
    DBG::Log("start save load service");
    Open();  // a bad key or settings asset is reported now, once
    SetReady();
}

void SaveLoadSystem::EndService() { DBG::Log("end save load service"); }

void SaveLoadSystem::Open() const {
    if (opened) return;
    // Set before the attempt, so a failed one is neither repeated nor logged again by later calls.
    opened = true;
    try {
        EncryptionSettingsSO settings =
            encryptionSettings ? *encryptionSettings : EncryptionSettingsSO::LoadAsset(SettingsAsset);
        // The store logs a key of the wrong length itself.
        store.emplace(engine::Application::PersistentDataPath(), std::move(settings));
    } catch (const std::exception& e) {
        settingsError = std::string("Save files cannot be used: the encryption settings are unreadable: ") + e.what();
        DBG::Error(*settingsError + "; saving and loading will fail until they are fixed");
    }
}

SaveFileStore& SaveLoadSystem::Store() const {
    Open();
    // Must come before the dereference: store is empty whenever settingsError is set.
    if (settingsError) throw SaveFileStore::Error(*settingsError);
    return *store;
}

fs::path SaveLoadSystem::SaveFolder() const { return Store().SaveFolder(); }

fs::path SaveLoadSystem::GetPath(std::string_view id) const { return Store().GetPath(id); }

bool SaveLoadSystem::Exists(std::string_view id) const { return Store().Exists(id); }

std::string SaveLoadSystem::EncryptData(std::string_view text) const { return Store().EncryptData(text); }

std::string SaveLoadSystem::DecryptData(std::string_view text) const { return Store().DecryptData(text); }

std::optional<std::string> SaveLoadSystem::Problem() const {
    Open();
    if (settingsError) return settingsError;
    // A store that was built can still hold an unusable key, which settingsError does not cover.
    return store->KeyError();
}

// With unreadable settings there is no store to ask, so this returns nothing and Problem carries
// the reason.
std::optional<std::string> SaveLoadSystem::SavingRefused() const {
    Open();
    return store ? store->Refusal() : std::nullopt;
}

}  // namespace Tessarin::Corvantine::Core::Services
