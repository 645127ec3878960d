#include "game/core/services/SaveFileStore.h"

#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "game/core/utilities/SaveCipher.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>

namespace Tessarin::Corvantine::Core::Services {

namespace fs = std::filesystem;
using engine::Log;
using Utilities::SaveCipher;

namespace {
std::string Quote(const fs::path& p) {
    std::string quoted = "'";  // appended, not added: g++ 12 at -O3 warns falsely on "'" + text
    return quoted.append(p.string()).append("'");
}

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path p = file;
    p += std::string(suffix);
    return p;
}

// Ids become file names: nothing that could reach outside the save folder.
void CheckId(std::string_view id) {
    // The dots are compared with the whole id, so "a..b" passes while ".." and "a/b" do not. A NUL
    // would end the name early in system calls that take c_str(). The exception is an
    // invalid_argument, so handlers for SaveFileStore::Error do not catch it.
    if (id.empty() || id == "." || id == ".." || id.find_first_of("/\\") != std::string_view::npos ||
        id.find('\0') != std::string_view::npos)
        throw std::invalid_argument("save id '" + std::string(id) + "' is not a plain file name");
}

std::string TooLarge(const fs::path& file, uintmax_t bytes) {
    return Quote(file) + " is " + std::to_string(bytes) + " bytes, far more than any save (at most " +
           std::to_string(SaveFileStore::MaxFileBytes) + ")";
}

// The whole file through the system calls, so a failure keeps its cause. Failing to read is
// not damage: the content may be intact, so it is a ReadFailure and the file stays as it is.
// What is no save at all (a folder, a huge file) is NotASave, read no further.
std::string ReadWhole(const fs::path& file) {
    const auto fail = [&](const char* what) {
        return SaveFileStore::ReadFailure("cannot " + std::string(what) + " " + Quote(file) + ": " +
                                          std::strerror(errno));
    };
    // Non-blocking: a pipe in the file's place must not hold the start; it is no file below.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) throw fail("open");
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) throw fail("look at");
    if (!S_ISREG(info.st_mode)) throw SaveFileStore::NotASave(Quote(file) + " is not a file");
    if (static_cast<uintmax_t>(info.st_size) > SaveFileStore::MaxFileBytes)
        throw SaveFileStore::NotASave(TooLarge(file, static_cast<uintmax_t>(info.st_size)));
    std::string text;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw fail("read");
        }
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
        if (text.size() > SaveFileStore::MaxFileBytes)  // it grew while read
            throw SaveFileStore::NotASave(TooLarge(file, text.size()));
    }
    return text;
}

// Renames an unreadable file to "<name>.<time stamp>.corrupt" beside it (never over another).
std::optional<fs::path> MoveAside(const fs::path& file) {
    // A failed move does not end the load: the file keeps its name, and TryLoad reports the
    // problem without a new path.
    try {
        return engine::KeepAside(file, "corrupt");
    } catch (const std::runtime_error& e) {
        Log::Error("Could not move the unreadable save file " + Quote(file) + " aside: " + e.what());
        return std::nullopt;
    }
}
}  // namespace

// keyError is computed from the member `settings`, since settings_ has been moved from by then.
// This relies on `settings` being declared before `keyError` in the class.
SaveFileStore::SaveFileStore(fs::path dataFolder_, Data::SO::EncryptionSettingsSO settings_)
    : dataFolder(std::move(dataFolder_)), settings(std::move(settings_)), keyError(settings.KeyProblem()) {
    RemoveStaleTemporaries();
    if (keyError) {
        *keyError = "Save files cannot be enciphered: " + *keyError;
        Log::Error(*keyError + "; saving and loading will fail until the encryption settings are fixed");
    }
}

void SaveFileStore::RemoveStaleTemporaries() const {
    // Left by a save that was killed half-way; the data folder is locked to this run, so no
    // other save can be writing them now.
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dataFolder / "Saves", ec)) {
        if (entry.path().extension() != ".tmp" || !entry.is_regular_file(ec)) continue;
        if (fs::remove(entry.path(), ec)) Log::Info("Removed the unfinished save " + Quote(entry.path()));
    }
}

fs::path SaveFileStore::SaveFolder() const {
    const fs::path folder = dataFolder / "Saves";
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) throw Error("cannot create the save folder " + Quote(folder) + ": " + ec.message());
    return folder;
}

// Asking for a path also creates the save folder, so Exists and Load can throw Error as well when
// it cannot be made. The extension is appended as plain text, so the setting has to bring its own
// dot.
fs::path SaveFileStore::GetPath(std::string_view id) const {
    CheckId(id);
    return SaveFolder() / (std::string(id) + settings.FileExtension);
}

fs::path SaveFileStore::BackupPath(const fs::path& file) { return WithSuffix(file, ".bak"); }

bool SaveFileStore::Exists(std::string_view id) const {
    std::error_code ec;
    return fs::exists(GetPath(id), ec);
}

void SaveFileStore::ThrowIfKeyUnusable() const {
    if (keyError) throw Error(*keyError);
}

std::string SaveFileStore::EncryptData(std::string_view text) const {
    ThrowIfKeyUnusable();
    return SaveCipher::Encrypt(text, settings.EncryptionKey);
}

std::string SaveFileStore::DecryptData(std::string_view text) const {
    ThrowIfKeyUnusable();
    return SaveCipher::Decrypt(text, settings.EncryptionKey);
}

std::string SaveFileStore::Encode(std::string_view json) const {
    return settings.UseEncryption ? EncryptData(json) : std::string(json);
}

std::string SaveFileStore::Decode(std::string_view content, const fs::path& file) const {
    if (!settings.UseEncryption) return std::string(content);
    try {
        return DecryptData(content);
    } catch (const SaveCipher::Error& e) {
        // Only the cipher's errors are given the file name here; an unusable key passes through as
        // it is.
        throw Error(Quote(file) + ": " + e.what());
    }
}

void SaveFileStore::Save(std::string_view id, std::string_view json) {
    ThrowIfKeyUnusable();
    if (blocked) throw Error("not saved: the save files could not be read at start (" + *blocked + ")");
    std::string content;
    try {
        content = Encode(json);  // before any file is touched
    } catch (const SaveCipher::Error& e) {
        throw Error(std::string("cannot encipher the save '") + std::string(id) + "': " + e.what());
    }
    const fs::path file = GetPath(id);
    std::error_code ec;
    const bool hadSave = fs::exists(file, ec);
    // What a failure leaves behind, as the player is told it.
    const char* left = hadSave ? "; the previous save is unchanged" : "; there is no earlier save";
    // Never write what the next start would refuse to read: the previous save stays.
    if (content.size() > MaxFileBytes) throw Error("not saved: " + TooLarge(file, content.size()) + left);

    if (hadSave) {
        // Written as durably as the save itself: a backup still in the page cache at a power
        // loss would be no backup.
        const fs::path backup = BackupPath(file);
        try {
            engine::WriteFileAtomically(backup, ReadWhole(file));
        } catch (const std::runtime_error& e) {
            throw Error("cannot back up " + Quote(file) + " to " + Quote(backup) + ": " + e.what() +
                        "; nothing was saved");
        }
    }

    try {
        engine::WriteFileAtomically(file, content);
    } catch (const std::runtime_error& e) {
        throw Error("cannot save " + Quote(file) + ": " + e.what() + left);
    }
}

std::string SaveFileStore::Load(std::string_view id) const {
    ThrowIfKeyUnusable();
    const fs::path file = GetPath(id);
    std::error_code ec;
    if (!fs::exists(file, ec)) throw NotFound("Save file not found: " + file.string());
    // Unlike LoadWithRecovery, a failure here neither moves the file aside nor blocks later saves.
    return Decode(ReadWhole(file), file);
}

bool SaveFileStore::TryLoad(const fs::path& file, const Accept& accept, LoadReport& report) {
    std::string content;
    try {
        content = ReadWhole(file);
    } catch (const NotASave& e) {
        Damaged(file, e.what(), report);
        return false;
    } catch (const ReadFailure& e) {
        Block(e.what(), report);
        return false;
    }
    try {
        accept(Decode(content, file), file.string());
        return true;
    } catch (const std::exception& e) {
        Damaged(file, e.what(), report);
        return false;
    }
}

void SaveFileStore::Damaged(const fs::path& file, std::string line, LoadReport& report) {
    if (line.find(file.string()) == std::string::npos) line = Quote(file) + ": " + line;
    if (const auto aside = MoveAside(file)) {
        report.MovedAside.push_back(*aside);
        line += " (kept as " + Quote(*aside) + ")";
    }
    report.Problems.push_back(line);
    Log::Warning("Unreadable save file: " + line);
}

bool SaveFileStore::Present(const fs::path& file, LoadReport& report) {
    std::error_code ec;
    const bool there = fs::exists(file, ec);
    // A file that does not exist leaves ec clear; ec is set when the system cannot tell, as with a
    // folder that may not be searched. Taking that for "missing" would let a new record be saved
    // over an intact one.
    if (ec) Block("cannot look for " + Quote(file) + ": " + ec.message(), report);
    return there;
}

void SaveFileStore::Block(const std::string& cause, LoadReport& report) {
    report.ReadFailure = cause;
    report.Problems.push_back(cause);
    // Save's message keeps the first cause, which is logged once; the report receives later ones
    // too.
    if (blocked) return;
    blocked = cause;
    Log::Error("Save files in " + Quote(SaveFolder()) + " cannot be read (" + cause +
               "); they are left as they are and nothing will be saved over them in this run");
}

SaveFileStore::LoadReport SaveFileStore::LoadWithRecovery(std::string_view id, const Accept& accept) {
    // Has to come before TryLoad, where the same error would count as damage and move intact files
    // aside.
    ThrowIfKeyUnusable();
    LoadReport report;
    const fs::path file = GetPath(id);
    const fs::path backup = BackupPath(file);
    std::error_code ec;

    const bool hasFile = Present(file, report);
    if (hasFile && TryLoad(file, accept, report)) {
        report.Source = LoadSource::Main;
        return report;
    }
    // hasFile is also false when the lookup itself failed, so this check keeps the older backup
    // from being loaded in place of a record that may be intact.
    if (report.ReadFailure) return report;
    if (Present(backup, report)) {
        Log::Warning((hasFile ? "Trying the backup " : "Save file " + Quote(file) + " is missing; trying the backup ") +
                     Quote(backup));
        if (TryLoad(backup, accept, report)) {
            report.Source = LoadSource::Backup;
            Log::Warning("Loaded the save '" + std::string(id) + "' from its backup " + Quote(backup));
            return report;
        }
    }
    if (report.ReadFailure) return report;
    // Without problems at this point neither file exists, which is a new game and is not logged.
    if (!report.Problems.empty())
        Log::Error("No readable save file is left for '" + std::string(id) +
                   "'; the unreadable ones were kept beside it");
    return report;
}

}  // namespace Tessarin::Corvantine::Core::Services
