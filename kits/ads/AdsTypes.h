#pragma once
// Values that travel between the game and the ad-mediation stand-in.
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kits::ads {

// How the stand-in answers an initialisation.
enum class InitOutcome { Success, Failure, NoAnswer };
// How the stand-in answers the requests of one kind of ad:
//  Fill           loads, shows, and (interstitial) closes on a tap or after a while
//  NoFill         the load fails with "no fill"
//  DisplayFailure loads, but showing fails
//  NoAnswer       loads, but a show is never answered and nothing appears
enum class AdOutcome { Fill, NoFill, DisplayFailure, NoAnswer };

const char* InitOutcomeName(InitOutcome outcome);
const char* AdOutcomeName(AdOutcome outcome);
std::optional<InitOutcome> ParseInitOutcome(std::string_view name);
std::optional<AdOutcome> ParseAdOutcome(std::string_view name);

// Error codes the stand-in gives.
enum class AdErrorCode {
    InitFailed = 100,
    NoFill = 509,
    NotReady = 1001,
    AnotherAdShowing = 1002,
    DisplayFailed = 1003,
};

struct AdError {
    AdErrorCode Code = AdErrorCode::InitFailed;
    std::string Message;
    // "code 509: No fill"
    std::string ToString() const;
};

struct AdInfo {
    std::string AdUnitId;
    std::string AdFormat;  // "banner" or "interstitial"
    std::string Placement;
};

enum class BannerSize { Adaptive, Standard };
enum class BannerPosition { TopCenter, BottomCenter };

struct BannerConfig {
    BannerSize Size = BannerSize::Adaptive;
    BannerPosition Position = BannerPosition::TopCenter;
    bool DisplayOnLoad = true;
    bool RespectSafeArea = false;
};

// What the kit raises from a synchronous call it refuses.
class AdsException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace kits::ads
