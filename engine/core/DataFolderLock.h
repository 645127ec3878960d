#pragma once
// An exclusive lock on a data folder for as long as the object lives. Two games writing the same
// save files make each other's saves fail, so the second one to start must learn of the first.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

class DataFolderLock {
public:
    static constexpr const char* FileName = ".lock";

    // The lock, or nullopt with `why` set (another holder, or the system's reason).
    static std::optional<DataFolderLock> TryAcquire(const std::filesystem::path& folder, std::string& why);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    explicit DataFolderLock(int fd) : fd(fd) {}
    int fd = -1;
};

}  // namespace engine
