#pragma once
// Read first: the application's save store. Records are kept as "<data folder>/Saves/<id><ext>",
// enciphered when the settings say so, with the previous file beside it as "<file>.bak".
//  - The settings are opened once, at the service's start: an unreadable settings asset or a key
//    of the wrong length is logged then, once, and every later save and load fails with that
//    reason (SaveFileStore::Error) without touching a file.
//  - Save writes the whole file before it returns and never leaves a half-written one.
//  - Load raises the store's, the cipher's or the parser's error; LoadWithRecovery instead moves
//    unreadable files aside and falls back to the backup.
#include "game/core/data/so/EncryptionSettingsSO.h"
#include "game/core/services/SaveFileStore.h"
#include "game/core/system/BaseService.h"

#include <concepts>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Tessarin::Corvantine::Core::Services {

// A record the store can keep: compact JSON text out, a parse that names the file back in.
template <class T>
concept SavedRecord = requires(const T& record, std::string_view text, const std::string& file) {
    { record.ToJson() } -> std::convertible_to<std::string>;
    { T::FromJsonText(text, file) } -> std::same_as<T>;
};

class SaveLoadSystem : public System::BaseService {
public:
    static constexpr const char* SettingsAsset = "settings/EncryptionSettings";

    // Authored; when left unset, the settings asset is read at start.
    std::optional<Data::SO::EncryptionSettingsSO> encryptionSettings;

    void StartService(System::BaseContext& ctx) override;
    void EndService() override;

    // The persistent data folder joined with "Saves", created when missing.
    std::filesystem::path SaveFolder() const;
    std::filesystem::path GetPath(std::string_view id) const;
    bool Exists(std::string_view id) const;

    template <SavedRecord T>
    void Save(std::string_view id, const T& data) {
        Store().Save(id, data.ToJson());
    }
    // No record given is an argument error naming "data"; nothing else happens.
    template <SavedRecord T>
    void Save(std::string_view id, const T* data) {
        if (!data) throw std::invalid_argument("data");
        Save(id, *data);
    }
    // A new record read from the file: SaveFileStore::NotFound ("Save file not found: <path>")
    // when there is none; the store's, cipher's or parser's error when it cannot be read.
    template <SavedRecord T>
    T Load(std::string_view id) const {
        SaveFileStore& store = Store();
        return T::FromJsonText(store.Load(id), store.GetPath(id).string());
    }
    // The file, else its backup, into `out`; unreadable ones are moved aside and reported.
    // `out` is untouched unless a file was read. Throws only when the settings are unusable.
    template <SavedRecord T>
    SaveFileStore::LoadReport LoadWithRecovery(std::string_view id, T& out) {
        return Store().LoadWithRecovery(
            id, [&out](const std::string& text, const std::string& file) { out = T::FromJsonText(text, file); });
    }

    // The cipher with the settings' key, at the moment of the call.
    std::string EncryptData(std::string_view text) const;
    std::string DecryptData(std::string_view text) const;

    // Why nothing can be saved or loaded (the settings or the key), or nothing.
    std::optional<std::string> Problem() const;
    // Why every save of this run is refused because a save file could not be read, or nothing.
    std::optional<std::string> SavingRefused() const;

private:
    // Opens the settings on first use; throws the reason when they are unusable.
    SaveFileStore& Store() const;
    void Open() const;

    mutable bool opened = false;
    mutable std::optional<SaveFileStore> store;
    mutable std::optional<std::string> settingsError;
};

}  // namespace Tessarin::Corvantine::Core::Services
