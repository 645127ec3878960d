/*
 * Writes one line per ad request, impression or answer to the ad log; the public calls differ only
 * in the kind they pass to Append.
 */
#include "kits/ads/AdsLog.h"

#include "engine/core/Application.h"
#include "kits/KitFiles.h"

namespace kits::ads {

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
    // One flag for all three kinds, so a log that cannot be written warns once per process.
    static bool warned = false;
    AppendLine(File(), RecordLine({kind, format, unit, detail}), warned);
}

}  // namespace kits::ads
