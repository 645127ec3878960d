#pragma once
// What the purchase stand-in draws in a window for a purchase: a small confirm card on its own
// canvas above everything else, with the product, its price and "Buy" / "Cancel". It answers
// its owner once; the dimmed backdrop keeps taps from reaching the game meanwhile.
#include "engine/core/Component.h"

#include <functional>
#include <string>

namespace engine {
class Engine;
}

namespace kits::iap {

class PurchaseConfirmOverlay final : public engine::Component {
public:
    static constexpr const char* ObjectName = "IapConfirm";
    static constexpr const char* BuyButtonName = "IapBuy";
    static constexpr const char* CancelButtonName = "IapCancel";
    static constexpr int SortingOrder = 32500;

    // A new overlay in the kept-alive scene.
    static PurchaseConfirmOverlay& Build(engine::Engine& eng, const std::string& title, const std::string& price,
                                         std::function<void(bool buy)> onAnswer);

    // Removes the overlay and tells the owner, once; later calls do nothing.
    void Choose(bool buy);
    bool Answered() const { return answered; }

private:
    std::function<void(bool)> onAnswer;
    bool answered = false;
};

}  // namespace kits::iap
