#pragma once
// The files of saved records: "<data folder>/Saves/<id><extension>", enciphered when the settings
// say so, with the previous content kept beside it as "<file>.bak".
//
// A save never leaves a half-written file: the new content goes to a temporary file in the same
// folder, is flushed to disk and renamed over the old file, after the old one was copied to the
// backup. A file that cannot be read back (not Base64, another key, broken JSON, cut short) is
// moved aside under a time-stamped name, never deleted, and the backup is tried next.
#include "game/core/data/so/EncryptionSettingsSO.h"

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace Tessarin::Corvantine::Core::Services {

class SaveFileStore {
public:
    // A hundred times the largest file the longest play makes: anything bigger is damage (or an
    // attack on the loader), refused before it is read.
    static constexpr size_t MaxFileBytes = size_t{1} << 20;
    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    class NotFound : public Error {
    public:
        using Error::Error;
    };
    // The file is no save: not a plain file, or far larger than any save. Handled as damage.
    class NotASave : public Error {
    public:
        using Error::Error;
    };
    // The file is there but the system refused to read it (permissions, I/O, open files).
    class ReadFailure : public Error {
    public:
        using Error::Error;
    };

    enum class LoadSource { Main, Backup, None };
    struct LoadReport {
        LoadSource Source = LoadSource::None;
        std::vector<std::filesystem::path> MovedAside;  // where unreadable files went
        std::vector<std::string> Problems;              // one line per unreadable file
        // Set when a file could not be read at all; nothing was moved, and saves are refused
        // for the rest of the run so an intact record is never replaced.
        std::optional<std::string> ReadFailure;
        // No file at all: a new game, nothing to report.
        bool FoundNothing() const { return Source == LoadSource::None && Problems.empty(); }
    };
    // Turns the decoded text of `file` into the caller's record; throwing marks the file unreadable.
    using Accept = std::function<void(const std::string& text, const std::string& file)>;

    // A key of the wrong length (with encryption on) is logged here, once; every later save and
    // load then fails with that reason without touching a file.
    SaveFileStore(std::filesystem::path dataFolder, Data::SO::EncryptionSettingsSO settings);

    // "<data folder>/Saves", created when it does not exist.
    std::filesystem::path SaveFolder() const;
    std::filesystem::path GetPath(std::string_view id) const;
    static std::filesystem::path BackupPath(const std::filesystem::path& file);
    bool Exists(std::string_view id) const;
    const std::optional<std::string>& KeyError() const { return keyError; }
    // Why every save of this run is refused (a file could not be read at start), or nothing.
    const std::optional<std::string>& Refusal() const { return blocked; }
    const Data::SO::EncryptionSettingsSO& Settings() const { return settings; }

    // The cipher with the settings' key, whatever UseEncryption says.
    std::string EncryptData(std::string_view text) const;
    std::string DecryptData(std::string_view text) const;

    // Writes `json` (enciphered when the settings say so). Throws Error, leaving the file and its
    // backup as they were, when the key is unusable, the disk refuses, the files could not be
    // read at start or the content is above MaxFileBytes.
    void Save(std::string_view id, std::string_view json);
    // The decoded text of the file; NotFound ("Save file not found: <path>") when there is none,
    // Error naming the file and the cause when it cannot be read or deciphered.
    std::string Load(std::string_view id) const;
    // Loads the file, else its backup, moving each unreadable one aside. Throws only for an
    // unusable key (the files stay as they are); otherwise the report says what was used.
    LoadReport LoadWithRecovery(std::string_view id, const Accept& accept);

private:
    std::string Encode(std::string_view json) const;
    std::string Decode(std::string_view content, const std::filesystem::path& file) const;
    void ThrowIfKeyUnusable() const;
    void RemoveStaleTemporaries() const;
    bool TryLoad(const std::filesystem::path& file, const Accept& accept, LoadReport& report);
    void Damaged(const std::filesystem::path& file, std::string line, LoadReport& report);
    bool Present(const std::filesystem::path& file, LoadReport& report);
    void Block(const std::string& cause, LoadReport& report);

    std::filesystem::path dataFolder;
    Data::SO::EncryptionSettingsSO settings;
    std::optional<std::string> keyError;
    std::optional<std::string> blocked;  // why saving is refused in this run
};

}  // namespace Tessarin::Corvantine::Core::Services
