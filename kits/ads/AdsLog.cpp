#include "kits/ads/AdsLog.h"

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"

#include <cstdio>
#include <fstream>
#include <string>

namespace kits::ads {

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
}  // namespace

std::filesystem::path AdsLog::File() { return engine::Application::PersistentDataPath() / "kits" / "ads.log"; }

void AdsLog::Request(std::string_view format, std::string_view unit, std::string_view detail) {
    Append("request", format, unit, detail);
}
void AdsLog::Impression(std::string_view format, std::string_view unit, std::string_view detail) {
    Append("impression", format, unit, detail);
}
void AdsLog::Answer(std::string_view format, std::string_view unit, std::string_view detail) {
    Append("answer", format, unit, detail);
}

void AdsLog::Append(std::string_view kind, std::string_view format, std::string_view unit, std::string_view detail) {
    const auto file = File();
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::ofstream out(file, std::ios::app | std::ios::binary);
    if (out) {
        out << LocalTime() << '\t' << kind << '\t' << format << '\t' << (unit.empty() ? "-" : unit) << '\t' << detail
            << '\n';
    }
    if (!out) {
        // A lost line of the stand-in's record is no reason to stop the game; say so once.
        static bool warned = false;
        if (!warned) engine::Log::Warning("[AdsKit] Cannot append to " + file.string());
        warned = true;
    }
}

}  // namespace kits::ads
