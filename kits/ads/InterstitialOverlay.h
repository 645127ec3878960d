#pragma once
// What the stand-in draws for a shown interstitial: a full-screen overlay on its own canvas above
// everything else. It closes on a tap or when its time runs out (unscaled time, so a paused
// game cannot keep it open), and then tells its owner once.
#include "engine/core/Component.h"

#include <functional>

namespace engine {
class Engine;
}

namespace kits::ads {

class InterstitialOverlay final : public engine::Component {
public:
    static constexpr const char* ObjectName = "AdInterstitial";
    static constexpr int SortingOrder = 32000;

    // A new overlay in the kept-alive scene that closes by itself after `seconds`.
    static InterstitialOverlay& Build(engine::Engine& eng, double seconds, std::function<void()> onClosed);

    // Removes the overlay and runs the close callback, once; later calls do nothing.
    void Close();
    bool Closed() const { return closed; }
    double SecondsLeft() const { return secondsLeft; }
    // Takes the overlay away without telling anyone (the ad was destroyed).
    void Dismiss();

protected:
    void Update() override;

private:
    double secondsLeft = 0;
    std::function<void()> onClosed;
    bool closed = false;
};

}  // namespace kits::ads
