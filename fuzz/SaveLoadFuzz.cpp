// Coverage-guided fuzzing of the save load path: the input is the content of the player's save
// file (the first byte picks how it reaches the store), loaded with recovery as the game does at
// start. The load must end in a record or a report, never a crash, and never lose the backup.
#include "engine/core/Application.h"
#include "engine/core/Files.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/core/data/serializables/PlayerData.h"
#include "game/core/data/so/EncryptionSettingsSO.h"
#include "game/core/services/SaveFileStore.h"
#include "game/core/utilities/SaveCipher.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;
using Tessarin::Corvantine::Core::Data::Serializables::PlayerData;
using Tessarin::Corvantine::Core::Data::SO::EncryptionSettingsSO;
using Tessarin::Corvantine::Core::Services::SaveFileStore;
using Tessarin::Corvantine::Core::Utilities::SaveCipher;

struct Setup {
    // In memory where there is such a folder: every save is flushed to disk, which is slow.
    fs::path folder = (fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path()) /
                      ("corvantine-fuzz-" + std::to_string(::getpid()));
    EncryptionSettingsSO enciphered = EncryptionSettingsSO::LoadAsset();
    EncryptionSettingsSO plain = [] {
        EncryptionSettingsSO s;
        s.UseEncryption = false;
        return s;
    }();
    std::string backup;  // a good record, enciphered
    Setup() {
        engine::Log::SetEcho(false);
        PlayerData good;
        good.DisplayName = "Backup";
        backup = SaveCipher::Encrypt(good.ToJson(), enciphered.EncryptionKey);
    }
    ~Setup() {
        std::error_code ec;
        fs::remove_all(folder, ec);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Setup setup;
    if (size == 0) return 0;
    const std::string body(reinterpret_cast<const char*>(data + 1), size - 1);
    std::error_code ec;
    fs::remove_all(setup.folder, ec);
    const int mode = data[0] % 3;
    // 0: the bytes as the enciphered file; 1: the bytes enciphered, so the record's JSON is what
    // varies; 2: a store without encryption reading the bytes as they are.
    SaveFileStore store(setup.folder, mode == 2 ? setup.plain : setup.enciphered);
    const fs::path file = store.GetPath("player");
    const std::string content = mode == 1 ? SaveCipher::Encrypt(body, setup.enciphered.EncryptionKey) : body;
    engine::WriteFileAtomically(file, content);
    const bool withBackup = mode != 2;
    if (withBackup) engine::WriteFileAtomically(SaveFileStore::BackupPath(file), setup.backup);

    PlayerData record;
    const auto report = store.LoadWithRecovery("player", [&](const std::string& text, const std::string& name) {
        record = PlayerData::FromJsonText(text, name);
    });
    // Nothing is ever lost: when the newest file was refused, the backup is what was loaded.
    if (withBackup && report.Source == SaveFileStore::LoadSource::None && !report.ReadFailure) std::abort();
    if (report.Source == SaveFileStore::LoadSource::Backup && record.DisplayName != "Backup") std::abort();
    return 0;
}
