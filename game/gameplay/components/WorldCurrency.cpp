#include "game/gameplay/components/WorldCurrency.h"
#include "game/gameplay/components/CurrencyTargets.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UIBuilder.h"
#include "engine/ui/UILayout.h"
#include "game/core/data/Layers.h"
#include "game/core/services/ObjectSpawner.h"
#include "game/core/system/GameInstance.h"
#include "game/gameplay/components/ClickTarget.h"
#include "game/gameplay/components/CurrencyAnimation.h"

#include <cmath>

namespace Tessarin::Corvantine::Gameplay::Components {

using Core::Data::Attribute;

void WorldCurrency::SetCurrencySprite(Attribute attribute, int32_t value, engine::InterfaceRef<PickupPlace> location,
                                      std::function<void()> onFinishEvent, std::string task) {
    currencyAttribute = attribute;
    const auto index = static_cast<size_t>(attribute);
    if (auto* r = currencyRenderer.Get(); r && index < currencySprites.size()) r->sprite = currencySprites[index];
    if (auto* target = clickTarget.Get()) target->identifier = std::string(Core::Data::AttributeName(attribute));
    amount = value;
    currencyLocation = location;
    currentOnFinishEvent = std::move(onFinishEvent);
    taskId = std::move(task);
    Hop();
}

// Four shrinking hops to one side, 2.214 s in all.
void WorldCurrency::Hop() {
    const engine::Vec3 origin = transform().Position();
    const float r = LandingOffset(origin);
    landing = {origin.x + r, origin.y};
    auto sequence = engine().Tweens().Sequence();
    for (int k = 1; k <= Hops; ++k) {
        const float height = 2.5f * std::pow(0.7f, static_cast<float>(k - 1));
        const float duration = 0.75f * std::pow(0.8f, static_cast<float>(k - 1));
        const engine::Vec3 to{origin.x + r * 0.25f * static_cast<float>(k), origin.y, origin.z};
        sequence.Append(
            engine::tween::Jump(gameObject(), to, height, 1, duration).SetEase(engine::tween::Ease::Linear));
    }
    sequence.SetLink(gameObject());
}

// A pickup that lands on a character is tapped as the character, and one out of sight is missed:
// the side and length of the hops are drawn until they end somewhere clear and in view.
float WorldCurrency::LandingOffset(engine::Vec3 origin) {
    constexpr int Draws = 16;
    constexpr float ScanStep = 0.25f;
    for (int i = 0; i < Draws; ++i) {
        const float r = engine().Rand().Range(-MaxHop, MaxHop);
        if (LandsClear({origin.x + r, origin.y}, true)) return r;
    }
    // A crowded view: the clear spot nearest to where it appears, in view or else within the
    // camera's reach, else no hop sideways at all.
    for (const bool inView : {true, false})
        for (float d = ScanStep; d <= MaxHop; d += ScanStep)
            for (const float r : {d, -d})
                if (LandsClear({origin.x + r, origin.y}, inView)) return r;
    return 0;
}

bool WorldCurrency::LandsClear(engine::Vec2 at, bool inView) const {
    const auto* own = gameObject().GetComponent<engine::physics::CircleCollider2D>();
    const float radius = own ? own->radius : 0.5f;
    if (const auto* place = currencyLocation.Get()) {
        if (!place->Reaches(at, radius, inView)) return false;
        // The player stands there too, though nothing of hers is tapped: her figure would hide it.
        if (place->HidesUnderPlayer(at, radius)) return false;
    }
    for (const auto* other : engine().FindObjectsOfType<WorldCurrency>())
        if (other != this && !other->collected && &other->gameObject().scene() == &gameObject().scene() &&
            (other->landing - at).Magnitude() < 2 * radius)
            return false;
    // The pickup's edge and middle, against every other tap target there.
    std::vector<engine::physics::Collider2D*> hits;
    for (int i = 0; i <= 8; ++i) {
        const float angle = static_cast<float>(i) * 0.785398f;
        const engine::Vec2 p =
            i == 8 ? at : engine::Vec2{at.x + radius * std::cos(angle), at.y + radius * std::sin(angle)};
        engine::physics::Physics2D::OverlapPointAll(engine(), p, Core::Data::Layers::CLICKABLE, hits);
        for (const auto* hit : hits)
            if (&hit->gameObject() != &gameObject() && !hit->gameObject().GetComponentInParent<WorldCurrency>() &&
                hit->gameObject().GetComponentInParent<ClickTarget>())
                return false;
    }
    return true;
}

void WorldCurrency::CollectThisCurrency() {
    if (collected) return;
    CollectOne();
    if (taskId.empty()) return;
    // The first of a task pays all of its rewards: the rest of them go with it, or they would
    // lie there paid already.
    for (auto* other : engine().FindObjectsOfType<WorldCurrency>())
        if (other != this && !other->collected && other->taskId == taskId &&
            &other->gameObject().scene() == &gameObject().scene())
            other->CollectOne();
}

void WorldCurrency::CollectOne() {
    collected = true;
    if (auto* place = currencyLocation.Get(); place && !taskId.empty()) place->CollectTaskReward(taskId);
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
    auto* hud = place ? place->Hud() : nullptr;
    return hud ? hud->Flights() : nullptr;
}

// The icons fly from the pickup to the HUD label of its kind; false when there is none.
bool WorldCurrency::Fly() {
    auto* place = currencyLocation.Get();
    auto* hud = place ? place->Hud() : nullptr;
    auto* flights = Flights();
    auto* target = hud ? hud->LabelOf(currencyAttribute) : nullptr;
    auto* cam = engine::render::Camera::Main(engine());
    auto* canvas = target ? engine::ui::UILayout::FindCanvas(target->gameObject()) : nullptr;
    if (!flights || !target || !cam || !canvas) return false;
    engine::GameObject& holder = canvas->gameObject();
    engine::GameObject& start = holder.scene().CreateObject("TempStartPos", &holder);
    auto& rect = engine::ui::AddRect(start).Anchor(
        {0, 0}, canvas->ScreenToCanvas(cam->WorldToScreen(transform().Position())), {10, 10});
    engine::Ref<engine::GameObject> temp(&start);
    flights->ShowAnimationCurrency(&rect, target, amount, currencyAttribute, [temp, done = currentOnFinishEvent] {
        if (auto* t = temp.Get()) t->engine().Destroy(*t);
        if (done) done();
    });
    return true;
}

}  // namespace Tessarin::Corvantine::Gameplay::Components
