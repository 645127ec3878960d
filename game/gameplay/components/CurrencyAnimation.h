#pragma once
// Read first: flights of currency icons to a HUD label, played one after the other.
//  - A paying flight adds its amount through PlayerDataManager.AddStat, one share per landing
//    icon; a display-only flight (a sprite, or currency already in the record) pays nothing.
//  - The icons live in a layer that covers the canvas, anchored at its bottom-left corner, so
//    an icon's anchored position is a canvas point.
//  - A flight cut short (its object deactivated or destroyed) finishes at once: the unpaid
//    shares are paid, the icons hidden and the callback run once. Waiting flights start when
//    the object is active again; a destroyed component finishes them all.
//  - Currency already in the record reaches the labels as its icons land: a label shows the
//    record's amount less Unlanded(attribute), and hears onShownChange when that changes.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/core/data/Attribute.h"

#include <cstdint>
#include <deque>
#include <functional>
#include <utility>
#include <vector>

namespace Tessarin::Corvantine::Core::Services {
class PlayerDataManager;
}

namespace Tessarin::Corvantine::Gameplay::Components {

class CurrencyAnimation : public engine::Component {
public:
    using FinishEvent = std::function<void()>;

    // Authored.
    std::vector<engine::Ref<engine::ui::RectTransform>> currencyIcons;
    std::vector<const engine::render::Sprite*> currencySprites;  // by Attribute value
    // The start hook's.
    std::vector<engine::Ref<engine::ui::Image>> currencyImages;

    void PlayAnimationCurrency(engine::ui::RectTransform* startPos, engine::ui::RectTransform* targetPos,
                               int32_t amount, Core::Data::Attribute attribute, FinishEvent onFinishEvent);
    void PlayAnimationCurrencyGimmick(engine::ui::RectTransform* startPos, engine::ui::RectTransform* targetPos,
                                      int32_t amount, const engine::render::Sprite* sprite, FinishEvent onFinishEvent,
                                      float customScale);
    // The flight of a paying one for an amount already added to the record: shows, never pays.
    void ShowAnimationCurrency(engine::ui::RectTransform* startPos, engine::ui::RectTransform* targetPos,
                               int32_t amount, Core::Data::Attribute attribute, FinishEvent onFinishEvent);

    // The most icons of `iconCount` that share `amount` evenly (1 when none does; all for 0).
    static int IconCountFor(int32_t amount, int iconCount);
    bool IsAnimating() const { return isAnimating; }
    // Of the currency already in the record, what its flights (waiting or flying) have yet to land.
    int32_t Unlanded(Core::Data::Attribute attribute) const;
    // Told when Unlanded may have changed: a flight queued, an icon landed, a flight ended.
    std::function<void()> onShownChange;
    size_t QueuedCount() const { return animationQueue.size(); }

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct Flight {
        engine::Vec2 start;  // canvas point, taken when asked
        engine::Ref<engine::ui::RectTransform> target;
        engine::Vec2 fallbackTarget;  // where the target was when asked
        int32_t amount = 0;
        Core::Data::Attribute attribute = Core::Data::Attribute::Cash;
        const engine::render::Sprite* sprite = nullptr;
        FinishEvent onFinish;
        float scale = 1;
        bool pays = true;
        bool popFromZero = false;
        // While flying.
        int icons = 0;
        int32_t valuePerLoop = 0;
        int landed = 0;
    };

    void Queue(Flight flight, engine::ui::RectTransform* startPos, engine::ui::RectTransform* targetPos);
    void StartQueueIfIdle();
    engine::Routine RunQueue();
    engine::Routine Fly();
    void Land(uint64_t flightId);
    // Ends the running flight now: unpaid shares paid, icons stopped and hidden, callback run.
    void CutShort();
    void HideIcons();
    void Pay(const Flight& flight, int32_t amount);
    void Finish(Flight& flight);
    void TellShownChange() const;
    static bool Shows(const Flight& flight) { return !flight.pays && !flight.sprite; }
    bool CanvasPoint(engine::ui::RectTransform* rect, engine::Vec2& out) const;
    Core::Services::PlayerDataManager* Pdm();

    std::deque<Flight> animationQueue;
    Flight current;
    bool flying = false;
    uint64_t flightSerial = 0;
    bool isAnimating = false;
    bool started = false;
    engine::Ref<Core::Services::PlayerDataManager> pdm;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
