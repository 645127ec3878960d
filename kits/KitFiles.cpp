/*
 * Reads a kit's settings and appends its record lines. Reading throws on a file that exists but
 * cannot be used, while appending only warns, so a failed write does not stop the caller.
 * RecordLine returns its text without a newline, which AppendLine adds.
 */
#include "kits/KitFiles.h"

#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

#include <cstdio>
#include <fstream>
#include <sstream>

namespace kits {

namespace {
std::string LocalTime() {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int64_t sub = 0;
    engine::WallClock::Now().ToCivil(year, month, day, hour, minute, second, sub);
    char text[32];
    // The sub-second part counts 100 ns ticks, so 10,000 make a millisecond: 1,234,567 is printed
    // as 123.
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", year, month, day, hour, minute, second,
                  static_cast<int>(sub / 10'000));
    return text;
}
}  // namespace

std::optional<engine::Json> ReadSettingsFile(const std::filesystem::path& file) {
    std::error_code ec;
    // An error during the check also reads as absent, because the error code overload returns
    // false instead of throwing.
    if (!std::filesystem::exists(file, ec)) return std::nullopt;
    std::ifstream in(file, std::ios::binary);
    if (!in) throw engine::AssetError(file.string(), "", "cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    engine::Json json = engine::ParseJson(text.str(), file.string());
    if (!json.is_object()) throw engine::AssetError(file.string(), "", "expected an object");
    return json;
}

void AppendLine(const std::filesystem::path& file, std::string_view line, bool& warned) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (out) out << line << '\n';
    if (out) return;
    if (!warned) engine::Log::Warning("Cannot append to " + file.string());
    warned = true;
}

std::string RecordLine(std::initializer_list<std::string_view> fields) {
    std::string line = LocalTime();
    for (std::string_view field : fields) {
        line += '\t';
        if (field.empty()) {
            line += '-';
            continue;
        }
        // Without the cast, bytes of UTF-8 text from 0x80 up would be negative where char is
        // signed and turn into blanks.
        for (char c : field) line += static_cast<unsigned char>(c) < 0x20 ? ' ' : c;
    }
    return line;
}

}  // namespace kits
