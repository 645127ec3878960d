#pragma once
// The ad service's deferred events on the application bus (queued, delivered next frame).
#include "game/core/system/IEvent.h"

#include <string>
#include <utility>

namespace Tessarin::Corvantine::Core::Services {

// A banner was asked to show, or an interstitial is about to be shown.
struct AdRequested : System::IEvent {
    explicit AdRequested(std::string adType) : AdType(std::move(adType)) {}
    std::string AdType;
};

// An interstitial was closed.
struct AdCompleted : System::IEvent {
    explicit AdCompleted(std::string adType) : AdType(std::move(adType)) {}
    std::string AdType;
};

// The banner was asked to show or hide, or the platform reported it expanded or collapsed.
struct BannerUpdated : System::IEvent {
    explicit BannerUpdated(bool showing) : Showing(showing) {}
    bool Showing;
};

}  // namespace Tessarin::Corvantine::Core::Services
