/*
 * Turns the ad kit's JSON settings into an AdsSettings value. Load reads the file and passes its
 * object to FromJson, which checks each field and reports a bad one through the reader or an
 * AssetError. Since the result is returned whole, a caller never gets half-read settings.
 */
#include "kits/ads/AdsSettings.h"

#include "engine/core/Application.h"
#include "kits/KitFiles.h"

#include <array>

namespace kits::ads {

namespace {
// These names must match the strings passed to RaiseIfSet. Keep the array size in step too: a
// spare slot would be an empty name that "raise" then accepts.
constexpr std::array<std::string_view, 14> CallNames{
    "Init",
    "ValidateIntegration",
    "CreateBanner",
    "Banner.LoadAd",
    "Banner.ShowAd",
    "Banner.HideAd",
    "Banner.DestroyAd",
    "Banner.PauseAutoRefresh",
    "Banner.ResumeAutoRefresh",
    "CreateInterstitial",
    "Interstitial.LoadAd",
    "Interstitial.IsAdReady",
    "Interstitial.ShowAd",
    "Interstitial.DestroyAd",
};

template <class E>
E ReadOutcome(const engine::JsonReader& reader, std::string_view key, E fallback,
              std::optional<E> (*parse)(std::string_view), std::string_view expected) {
    // Only a missing key takes the fallback; a key with an unknown word is an error, so a typing
    // mistake is not hidden by the default.
    if (!reader.Has(key)) return fallback;
    const auto text = reader.Get<std::string>(key);
    if (auto value = parse(text)) return *value;
    reader.Fail(key, expected);
}

double ReadSeconds(const engine::JsonReader& reader, std::string_view key, double fallback) {
    const double value = reader.Get<double>(key, fallback);
    // Zero is allowed, and for bannerRefreshSeconds it means no refresh.
    if (value < 0) reader.Fail(key, "a number of seconds, 0 or more");
    return value;
}
}  // namespace

std::span<const std::string_view> AdsSettings::Calls() { return CallNames; }

AdsSettings AdsSettings::FromJson(const engine::JsonReader& reader) {
    // Starts from the member defaults and passes each as its own fallback: a file with just
    // "banner": "no_fill" still gets init Success and a delay of 0.1.
    AdsSettings s;
    s.init = ReadOutcome(reader, "init", s.init, &ParseInitOutcome, "one of success, failure, no_answer");
    constexpr std::string_view adOutcomes = "one of fill, no_fill, display_failure, no_answer";
    s.banner = ReadOutcome(reader, "banner", s.banner, &ParseAdOutcome, adOutcomes);
    s.interstitial = ReadOutcome(reader, "interstitial", s.interstitial, &ParseAdOutcome, adOutcomes);
    s.answerDelaySeconds = ReadSeconds(reader, "answerDelaySeconds", s.answerDelaySeconds);
    s.interstitialSeconds = ReadSeconds(reader, "interstitialSeconds", s.interstitialSeconds);
    s.headlessInterstitialSeconds = ReadSeconds(reader, "headlessInterstitialSeconds", s.headlessInterstitialSeconds);
    s.bannerRefreshSeconds = ReadSeconds(reader, "bannerRefreshSeconds", s.bannerRefreshSeconds);
    for (const auto& entry : reader.Array("raise")) {
        const auto name = entry.As<std::string>();
        bool known = false;
        // An unknown name is refused here because Raises would simply never match it.
        for (auto call : CallNames) known = known || call == name;
        if (!known) throw engine::AssetError(reader.File(), entry.Path(), "'" + name + "' is not a call of the ad kit");
        s.raise.insert(name);
    }
    return s;
}

AdsSettings AdsSettings::Load(const std::filesystem::path& file) {
    const auto json = ReadSettingsFile(file);
    // A missing file gives fresh defaults, so reloading after the file is deleted replaces the
    // current settings too.
    return json ? FromJson(engine::JsonReader(*json, file.string())) : AdsSettings{};
}

std::filesystem::path AdsSettings::DefaultFile() {
    return engine::Application::PersistentDataPath() / "kits" / "ads.json";
}

}  // namespace kits::ads
