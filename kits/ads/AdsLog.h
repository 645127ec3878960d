#pragma once
// The stand-in's record of what the game asked for and what it was shown: one line per entry,
// appended to <data>/kits/ads.log as tab-separated fields:
//   <local time> <tab> request|impression|answer <tab> init|banner|interstitial <tab> <ad unit> <tab> <detail>
// App keys and user ids are never written.
#include <filesystem>
#include <string_view>

namespace kits::ads {

class AdsLog {
public:
    static std::filesystem::path File();
    static void Request(std::string_view format, std::string_view unit, std::string_view detail);
    static void Impression(std::string_view format, std::string_view unit, std::string_view detail);
    static void Answer(std::string_view format, std::string_view unit, std::string_view detail);

private:
    static void Append(std::string_view kind, std::string_view format, std::string_view unit, std::string_view detail);
};

}  // namespace kits::ads
