/*
 * Replaces files whole and moves unusable ones aside, using POSIX descriptors for the writing and
 * std::filesystem for names and renames. A helper that owns its descriptor writes and flushes the
 * temporary file, the rename then puts it in place, and a last sync of the folder makes the new
 * name durable too. System failures travel as text, empty meaning success, until one place cleans
 * up and throws.
 */
#include "engine/core/Files.h"

#include "engine/core/WallClock.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace engine {

namespace {
// A POSIX file written in full and flushed, closed on every path out.
class DurableFile {
public:
    explicit DurableFile(const std::filesystem::path& path)
        : fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644)) {}
    ~DurableFile() {
        if (fd >= 0) ::close(fd);
    }
    // A copy would close the same descriptor a second time.
    DurableFile(const DurableFile&) = delete;
    DurableFile& operator=(const DurableFile&) = delete;

    // Empty on success, else the system's reason.
    std::string WriteAll(std::string_view data) {
        // Reads the errno left by the constructor's open, so this must be called straight after
        // construction.
        if (fd < 0) return std::strerror(errno);
        size_t done = 0;
        while (done < data.size()) {
            // A write may take fewer bytes than asked. If the first of 10000 takes 4096, done
            // becomes 4096 and the next call asks for the remaining 5904.
            const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
            if (n < 0) {
                if (errno == EINTR) continue;
                return std::strerror(errno);
            }
            done += static_cast<size_t>(n);
        }
        if (::fsync(fd) != 0) return std::strerror(errno);
        const int closing = fd;
        // Cleared before closing, so the destructor does not close the number again, even when
        // close reports an error.
        fd = -1;
        if (::close(closing) != 0) return std::strerror(errno);
        return {};
    }

private:
    int fd;
};

void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);  // best effort: the rename is already done
    ::close(fd);
}
}  // namespace

void WriteFileAtomically(const std::filesystem::path& target, std::string_view text) {
    std::error_code ec;
    const auto folder = target.parent_path();
    // A failure here is not reported at once: without the folder, the open that follows fails and
    // gives its reason.
    if (!folder.empty()) std::filesystem::create_directories(folder, ec);
    std::filesystem::path temp = target;
    // Appends to the name, so "save.json" becomes "save.json.tmp" in the same folder; a rename
    // cannot cross file systems.
    temp += ".tmp";
    // The reason names the file that failed: the temporary one is not the file the caller knows.
    std::string problem = DurableFile(temp).WriteAll(text);
    if (!problem.empty()) {
        problem = "cannot write '" + temp.string() + "': " + problem;
    } else {
        std::filesystem::rename(temp, target, ec);
        if (ec) problem = "cannot rename '" + temp.string() + "' over '" + target.string() + "': " + ec.message();
    }
    if (!problem.empty()) {
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
        throw std::runtime_error(problem);
    }
    // A bare file name has an empty parent path, which cannot be opened, so the current folder is
    // named instead.
    SyncFolder(folder.empty() ? std::filesystem::path(".") : folder);
}

std::filesystem::path KeepAside(const std::filesystem::path& file, std::string_view kind) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    int64_t sub = 0;
    WallClock::Now().ToCivil(y, mo, d, h, mi, s, sub);
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d%02d%02d-%02d%02d%02d", y, mo, d, h, mi, s);
    std::error_code ec;
    // The first try carries no number and tries 2 to 999 add theirs; if all 999 names are taken,
    // the loop ends in the throw below.
    for (int n = 1; n < 1000; ++n) {
        std::string suffix = ".";
        suffix.append(stamp);
        if (n > 1) suffix.append("-").append(std::to_string(n));
        suffix.append(".").append(kind);
        std::filesystem::path target = file;
        target += suffix;
        if (std::filesystem::exists(target, ec)) continue;
        std::filesystem::rename(file, target, ec);
        if (ec) throw std::runtime_error(ec.message());
        return target;
    }
    throw std::runtime_error("too many earlier copies");
}

}  // namespace engine
