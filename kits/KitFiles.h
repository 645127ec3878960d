#pragma once
// The files every kit stand-in keeps in the data folder: its settings (a JSON object) and the
// lines of what it would have sent.
#include "engine/core/Json.h"

#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

namespace kits {

// The settings file's object; nullopt when the file does not exist. An unreadable file or one
// that is not a JSON object is an engine::AssetError naming it.
std::optional<engine::Json> ReadSettingsFile(const std::filesystem::path& file);

// Appends one line; a line that cannot be written is not a reason to stop the game, so the
// first failure of each `warned` flag logs a warning and later ones stay quiet.
void AppendLine(const std::filesystem::path& file, std::string_view line, bool& warned);

// One tab-separated record line stamped with the local time. Fields are kept on one line
// (control characters become blanks) and an empty field reads "-".
std::string RecordLine(std::initializer_list<std::string_view> fields);

}  // namespace kits
