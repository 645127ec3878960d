#pragma once
// How the ad stand-in behaves: read from <data>/kits/ads.json when the kit is made, or set by
// tests through AdMediation::Settings(). Every member is optional in the file:
//   { "init": "success" | "failure" | "no_answer",
//     "banner": "fill" | "no_fill" | "display_failure" | "no_answer",
//     "interstitial": same as banner,
//     "answerDelaySeconds": 0.1, "interstitialSeconds": 5, "headlessInterstitialSeconds": 0.5,
//     "bannerRefreshSeconds": 30,
//     "raise": ["Interstitial.ShowAd", ...] }   calls that throw AdsException
#include "engine/core/Json.h"
#include "kits/ads/AdsTypes.h"

#include <filesystem>
#include <set>
#include <span>
#include <string>
#include <string_view>

namespace kits::ads {

struct AdsSettings {
    InitOutcome init = InitOutcome::Success;
    AdOutcome banner = AdOutcome::Fill;
    AdOutcome interstitial = AdOutcome::Fill;
    double answerDelaySeconds = 0.1;           // every answer comes at least one frame later
    double interstitialSeconds = 5;            // in a window, unless tapped away sooner
    double headlessInterstitialSeconds = 0.5;  // without a window nobody taps
    double bannerRefreshSeconds = 30;          // 0: no refresh
    std::set<std::string, std::less<>> raise;  // names from Calls()

    bool Raises(std::string_view call) const { return raise.contains(call); }

    // The names of the calls that "raise" may list.
    static std::span<const std::string_view> Calls();
    // Throws engine::AssetError naming the file and the field.
    static AdsSettings FromJson(const engine::JsonReader& reader);
    // Missing file: the defaults. Unreadable or malformed: engine::AssetError.
    static AdsSettings Load(const std::filesystem::path& file);
    // <data>/kits/ads.json
    static std::filesystem::path DefaultFile();
};

}  // namespace kits::ads
