#pragma once
// Durable file replacement: the text goes to a temporary file beside the target, is flushed to
// the disk and renamed over the target, so a crash leaves either the old or the new file whole.
#include <filesystem>
#include <string_view>

namespace engine {

// Throws std::runtime_error naming the file that failed (the target or its temporary file) and
// the system's reason; the target is untouched on failure and no temporary file is left behind.
void WriteFileAtomically(const std::filesystem::path& target, std::string_view text);

// Renames a file that could not be used to "<name>.<local time stamp>.<kind>" beside it (with
// "-2", "-3", ... when that name is taken), so no earlier copy is ever replaced. Returns the new
// path; throws std::runtime_error with the system's reason when the rename fails.
std::filesystem::path KeepAside(const std::filesystem::path& file, std::string_view kind);

}  // namespace engine
