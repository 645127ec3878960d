#pragma once
// What the layout helpers read of the ad service: whether the ad kit is up and whether the
// banner is wanted on screen. The ad service implements it; SafeArea looks for it among the
// application context's services.
namespace Tessarin::Corvantine::Core::Utilities {

class IAdBanner {
public:
    virtual ~IAdBanner() = default;
    virtual bool SdkInitSucceeded() const = 0;
    virtual bool BannerRequestedVisible() const = 0;

protected:
    IAdBanner() = default;
    IAdBanner(const IAdBanner&) = default;
    IAdBanner& operator=(const IAdBanner&) = default;
};

}  // namespace Tessarin::Corvantine::Core::Utilities
