#include "game/gameplay/components/WorldCurrency.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UILayout.h"
#include "game/core/services/ObjectSpawner.h"
#include "game/core/system/GameInstance.h"
#include "game/gameplay/components/ClickTarget.h"
#include "game/gameplay/components/CurrencyAnimation.h"
#include "game/gameplay/contexts/Location.h"
#include "game/gameplay/services/PlayerInfo.h"

#include <cmath>

namespace Tessarin::Corvantine::Gameplay::Components {

using Core::Data::Attribute;

void WorldCurrency::SetCurrencySprite(Attribute attribute, int32_t value, Contexts::Location& location,
                                      std::function<void()> onFinishEvent, std::string task) {
    currencyAttribute = attribute;
    const auto index = static_cast<size_t>(attribute);
    if (auto* r = currencyRenderer.Get(); r && index < currencySprites.size()) r->sprite = currencySprites[index];
    if (auto* target = clickTarget.Get()) target->identifier = std::string(Core::Data::AttributeName(attribute));
    amount = value;
    currencyLocation = &location;
    currentOnFinishEvent = std::move(onFinishEvent);
    taskId = std::move(task);
    Hop();
}

// Four shrinking hops to one side, 2.214 s in all.
void WorldCurrency::Hop() {
    const engine::Vec3 origin = transform().Position();
    const float r = engine().Rand().Range(-5.0f, 5.0f);
    auto sequence = engine().Tweens().Sequence();
    for (int k = 1; k <= Hops; ++k) {
        const float height = 2.5f * std::pow(0.7f, static_cast<float>(k - 1));
        const float duration = 0.75f * std::pow(0.8f, static_cast<float>(k - 1));
        const engine::Vec3 to{origin.x + r * 0.25f * static_cast<float>(k), origin.y, origin.z};
        sequence.Append(engine::tween::Jump(gameObject(), to, height, 1, duration).SetEase(engine::tween::Ease::Linear));
    }
    sequence.SetLink(gameObject());
}

void WorldCurrency::CollectThisCurrency() {
    if (collected) return;
    collected = true;
    if (auto* place = currencyLocation.Get(); place && !taskId.empty() && place->CollectTaskReward(taskId))
        HoldTheOthersOfTheTask();
    if (auto* app = Core::System::GameInstance::Instance())
        if (auto* spawner = app->Get<Core::ObjectSpawner>())
            if (auto* star = spawner->GetPooledObject("StarExplosion")) {
                star->transform().SetPosition(transform().Position());
                star->SetActive(true);
            }
    if (!Fly() && currentOnFinishEvent) currentOnFinishEvent();
    engine().Destroy(gameObject());
}

CurrencyAnimation* WorldCurrency::Flights() const {
    auto* place = currencyLocation.Get();
    auto* hud = place ? place->Get<Services::PlayerInfo>() : nullptr;
    return hud ? hud->currencyAnimation.Get() : nullptr;
}

void WorldCurrency::HoldTheOthersOfTheTask() {
    auto* flights = Flights();
    if (!flights) return;
    for (auto* other : engine().FindObjectsOfType<WorldCurrency>()) {
        if (other == this || other->collected || other->heldOnHud || other->taskId != taskId ||
            &other->gameObject().scene() != &gameObject().scene())
            continue;
        other->heldOnHud = true;
        flights->Hold(other->currencyAttribute, other->amount);
    }
}

void WorldCurrency::OnDestroy() {
    // Gone without flying (its place going away): the HUD no longer waits for it.
    if (!heldOnHud) return;
    heldOnHud = false;
    if (auto* flights = Flights()) flights->Hold(currencyAttribute, -amount);
}

// The icons fly from the pickup to the HUD label of its kind; false when there is none.
bool WorldCurrency::Fly() {
    auto* place = currencyLocation.Get();
    auto* hud = place ? place->Get<Services::PlayerInfo>() : nullptr;
    auto* flights = Flights();
    // Its flight now counts for it, or, without one, the amount shows at once.
    const auto letGo = [this, flights] {
        if (flights && heldOnHud) flights->Hold(currencyAttribute, -amount);
        heldOnHud = false;
    };
    auto* target = hud ? hud->GetLabelCurrencyTransform(currencyAttribute) : nullptr;
    auto* cam = engine::render::Camera::Main(engine());
    auto* canvas = target ? engine::ui::UILayout::FindCanvas(target->gameObject()) : nullptr;
    if (!flights || !target || !cam || !canvas) {
        letGo();
        return false;
    }
    engine::GameObject& holder = canvas->gameObject();
    engine::GameObject& start = holder.scene().CreateObject("TempStartPos", &holder);
    auto& rect = engine::ui::AddRect(start).Anchor({0, 0}, canvas->ScreenToCanvas(cam->WorldToScreen(transform().Position())),
                                                  {10, 10});
    engine::Ref<engine::GameObject> temp(&start);
    flights->ShowAnimationCurrency(&rect, target, amount, currencyAttribute, [temp, done = currentOnFinishEvent] {
        if (auto* t = temp.Get()) t->engine().Destroy(*t);
        if (done) done();
    });
    letGo();
    return true;
}

}  // namespace Tessarin::Corvantine::Gameplay::Components
