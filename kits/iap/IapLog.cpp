#include "kits/iap/IapLog.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace kits::iap {

namespace {
std::string LocalTime() {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    int64_t sub = 0;
    engine::WallClock::Now().ToCivil(year, month, day, hour, minute, second, sub);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03d", year, month, day, hour, minute, second,
                  static_cast<int>(sub / 10'000));
    return text;
}

// A product id comes from the caller; keep it from breaking the line's fields.
std::string Field(std::string_view text) {
    if (text.empty()) return "-";
    std::string out(text);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20) c = ' ';
    return out;
}
}  // namespace

std::filesystem::path IapLog::File() { return engine::Application::PersistentDataPath() / "kits" / "iap.log"; }

void IapLog::Request(std::string_view call, std::string_view productId, std::string_view detail) {
    Append("request", call, productId, detail);
}
void IapLog::Answer(std::string_view call, std::string_view productId, std::string_view detail) {
    Append("answer", call, productId, detail);
}

void IapLog::Append(std::string_view kind, std::string_view call, std::string_view productId,
                    std::string_view detail) {
    const auto file = File();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (out) {
        out << LocalTime() << '\t' << kind << '\t' << call << '\t' << Field(productId) << '\t' << Field(detail) << '\n';
    }
    if (!out) {
        // A lost line of the stand-in's record is no reason to stop the game; say so once.
        static bool warned = false;
        if (!warned) engine::Log::Warning("[IapKit] Cannot append to " + file.string());
        warned = true;
    }
}

}  // namespace kits::iap
