#pragma once
// A currency pickup lying in a place: the reward of a finished task, shown at the task's
// character. It hops sideways when it appears, to a spot clear of what else can be tapped, in
// view where it can (within the camera's reach at least). A tap collects it: the first pickup of
// a task pays all of that task's rewards and saves, and every pickup of that task flies to its
// HUD label with it (display only). A kind without a HUD label (skill points, stats) just
// vanishes once paid.
#include "engine/core/Component.h"
#include "engine/core/InterfaceRef.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/core/data/Attribute.h"
#include "game/gameplay/components/PickupPlace.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::render {
class SpriteRenderer;
}

namespace Tessarin::Corvantine::Gameplay::Components {

class ClickTarget;
class CurrencyAnimation;

class WorldCurrency : public engine::Component {
public:
    static constexpr int Hops = 4;
    static constexpr float MaxHop = 5;  // the farthest a pickup lands from where it appears, sideways

    // Authored.
    engine::Ref<engine::render::SpriteRenderer> currencyRenderer;
    std::vector<const engine::render::Sprite*> currencySprites;  // by Attribute value
    engine::Ref<ClickTarget> clickTarget;

    void SetCurrencySprite(Core::Data::Attribute attribute, int32_t amount, engine::InterfaceRef<PickupPlace> location,
                           std::function<void()> onFinishEvent, std::string taskId = {});
    void CollectThisCurrency();

    Core::Data::Attribute CurrencyAttribute() const { return currencyAttribute; }
    int32_t Amount() const { return amount; }
    const std::string& TaskId() const { return taskId; }
    bool Collected() const { return collected; }

private:
    void Hop();
    float LandingOffset(engine::Vec3 origin);
    bool LandsClear(engine::Vec2 at, bool inView) const;
    void CollectOne();
    bool Fly();
    CurrencyAnimation* Flights() const;

    int32_t amount = 0;
    Core::Data::Attribute currencyAttribute = Core::Data::Attribute::Cash;
    engine::InterfaceRef<PickupPlace> currencyLocation;
    std::function<void()> currentOnFinishEvent;
    std::string taskId;
    bool collected = false;
    engine::Vec2 landing{1e9f, 1e9f};  // where its hops end; far away until they start
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
