#pragma once
// A currency pickup lying in a place: the reward of a finished task, shown at the task's
// character. It hops sideways when it appears; a tap collects it: the first pickup of a task pays
// all of that task's rewards and saves, and every pickup flies to its HUD label (display only);
// the HUD holds back the amounts of the task's pickups still lying until each one flies.
// A kind without a HUD label (skill points, stats) just vanishes once paid.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Sprite.h"
#include "game/core/data/Attribute.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine::render { class SpriteRenderer; }
namespace Tessarin::Corvantine::Gameplay::Contexts { class Location; }

namespace Tessarin::Corvantine::Gameplay::Components {

class ClickTarget;
class CurrencyAnimation;

class WorldCurrency : public engine::Component {
public:
    static constexpr int Hops = 4;

    // Authored.
    engine::Ref<engine::render::SpriteRenderer> currencyRenderer;
    std::vector<const engine::render::Sprite*> currencySprites;  // by Attribute value
    engine::Ref<ClickTarget> clickTarget;

    void SetCurrencySprite(Core::Data::Attribute attribute, int32_t amount, Contexts::Location& location,
                           std::function<void()> onFinishEvent, std::string taskId = {});
    void CollectThisCurrency();

    Core::Data::Attribute CurrencyAttribute() const { return currencyAttribute; }
    int32_t Amount() const { return amount; }
    const std::string& TaskId() const { return taskId; }
    bool Collected() const { return collected; }

protected:
    void OnDestroy() override;

private:
    void Hop();
    bool Fly();
    CurrencyAnimation* Flights() const;
    // The task's other pickups, paid with this one, wait on the HUD until they fly.
    void HoldTheOthersOfTheTask();

    int32_t amount = 0;
    Core::Data::Attribute currencyAttribute = Core::Data::Attribute::Cash;
    engine::Ref<Contexts::Location> currencyLocation;
    std::function<void()> currentOnFinishEvent;
    std::string taskId;
    bool collected = false;
    bool heldOnHud = false;
};

}  // namespace Tessarin::Corvantine::Gameplay::Components
