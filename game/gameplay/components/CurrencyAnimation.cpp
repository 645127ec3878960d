/*
 * Turns each request into a Flight on a queue that a single routine, RunQueue, empties in order.
 * It moves a flight into `current`, Fly launches the icons, and each arrival calls Land, which
 * settles one share. `isAnimating` says the routine is running, `flying` that `current` is not yet
 * closed; whichever of RunQueue and CutShort clears `flying` also runs the callback. Requests made
 * before Start or while the component is inactive only wait in the queue.
 */
#include "game/gameplay/components/CurrencyAnimation.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Shortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UILayout.h"
#include "game/core/services/DBG.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/system/GameInstance.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <utility>

namespace Tessarin::Corvantine::Gameplay::Components {

using Core::Data::Attribute;
using Core::Services::DBG;
using Core::Services::PlayerDataManager;
using Core::System::GameInstance;
using engine::Vec2;
namespace tw = engine::tween;

namespace {
constexpr float IconStep = 0.1f;  // between two icons' departures
constexpr float FlyTime = 0.5f;
constexpr float AfterLanding = 0.1f;
constexpr float ScatterRadius = 200;
constexpr float TwoPi = 6.2831855f;
}  // namespace

// Tries divisors from the largest down: 100 with 8 icons fails at 8, 7 and 6 and gives 5, so each
// icon carries 20 and no remainder is left over.
int CurrencyAnimation::IconCountFor(int32_t amount, int iconCount) {
    if (iconCount <= 1) return iconCount < 1 ? 0 : 1;
    if (amount == 0) return iconCount;
    for (int n = iconCount; n >= 2; --n)
        if (amount % n == 0) return n;
    return 1;
}

void CurrencyAnimation::Start() {
    pdm = Pdm();
    currencyImages.clear();
    // An empty slot still gets an entry, so both lists keep one size and Fly can index
    // currencyIcons by a count taken from currencyImages.
    for (const auto& icon : currencyIcons)
        currencyImages.emplace_back(icon ? icon->gameObject().GetComponent<engine::ui::Image>() : nullptr);
    started = true;
    StartQueueIfIdle();
}

PlayerDataManager* CurrencyAnimation::Pdm() {
    if (auto* p = pdm.Get()) return p;
    auto* app = GameInstance::Instance();
    pdm = app ? app->Get<PlayerDataManager>() : nullptr;
    return pdm.Get();
}

void CurrencyAnimation::PlayAnimationCurrency(engine::ui::RectTransform* startPos, engine::ui::RectTransform* targetPos,
                                              int32_t amount, Attribute attribute, FinishEvent onFinishEvent) {
    Flight f;
    f.amount = amount;
    f.attribute = attribute;
    f.onFinish = std::move(onFinishEvent);
    Queue(std::move(f), startPos, targetPos);
}

void CurrencyAnimation::ShowAnimationCurrency(engine::ui::RectTransform* startPos, engine::ui::RectTransform* targetPos,
                                              int32_t amount, Attribute attribute, FinishEvent onFinishEvent) {
    Flight f;
    f.amount = amount;
    f.attribute = attribute;
    f.onFinish = std::move(onFinishEvent);
    // Not paying and having no sprite is what Shows tests for, so this amount counts in Unlanded
    // until its icons land.
    f.pays = false;
    Queue(std::move(f), startPos, targetPos);
}

void CurrencyAnimation::PlayAnimationCurrencyGimmick(engine::ui::RectTransform* startPos,
                                                     engine::ui::RectTransform* targetPos, int32_t amount,
                                                     const engine::render::Sprite* sprite, FinishEvent onFinishEvent,
                                                     float customScale) {
    Flight f;
    f.amount = amount;
    f.sprite = sprite;
    f.onFinish = std::move(onFinishEvent);
    f.scale = customScale;
    f.pays = false;
    f.popFromZero = true;
    Queue(std::move(f), startPos, targetPos);
}

// Writes `out` only on success; Fly relies on this to keep the fallback target when the real one
// is gone.
bool CurrencyAnimation::CanvasPoint(engine::ui::RectTransform* rect, Vec2& out) const {
    engine::ui::Canvas* canvas = engine::ui::UILayout::FindCanvas(gameObject());
    Vec2 screen;
    if (!canvas || !rect || !engine::ui::UILayout::ScreenCenter(rect->gameObject(), screen)) return false;
    out = canvas->ScreenToCanvas(screen);
    return true;
}

void CurrencyAnimation::Queue(Flight flight, engine::ui::RectTransform* startPos,
                              engine::ui::RectTransform* targetPos) {
    if (!CanvasPoint(startPos, flight.start)) flight.start = {};
    if (!CanvasPoint(targetPos, flight.fallbackTarget)) flight.fallbackTarget = flight.start;
    flight.target = targetPos;
    // Read before the move, after which `flight` should not be relied on.
    const bool shows = Shows(flight);
    animationQueue.push_back(std::move(flight));
    StartQueueIfIdle();
    if (shows) TellShownChange();
}

// Waiting flights count in full, the running one by its icons still out: 100 in 5 icons with 2
// landed leaves 3 * 20 = 60. The sum is 64-bit, so many large flights clamp instead of
// overflowing.
int32_t CurrencyAnimation::Unlanded(Attribute attribute) const {
    int64_t sum = 0;
    for (const auto& f : animationQueue)
        if (Shows(f) && f.attribute == attribute) sum += f.amount;
    if (flying && Shows(current) && current.attribute == attribute)
        sum += static_cast<int64_t>(current.icons - current.landed) * current.valuePerLoop;
    return static_cast<int32_t>(std::clamp<int64_t>(sum, INT32_MIN, INT32_MAX));
}

void CurrencyAnimation::TellShownChange() const {
    if (onShownChange) onShownChange();
}

void CurrencyAnimation::StartQueueIfIdle() {
    if (isAnimating || !started || animationQueue.empty() || !isActiveAndEnabled()) return;
    // Set before the routine starts, so a request made from a callback cannot start a second one;
    // RunQueue's loop picks that request up.
    isAnimating = true;
    StartRoutine(RunQueue());
}

engine::Routine CurrencyAnimation::RunQueue() {
    while (!animationQueue.empty()) {
        current = std::move(animationQueue.front());
        animationQueue.pop_front();
        current.icons = IconCountFor(current.amount, static_cast<int>(currencyImages.size()));
        current.valuePerLoop = current.icons > 0 ? current.amount / current.icons : 0;
        flying = true;
        // A new number per flight lets Land ignore an arrival that belongs to an earlier one.
        ++flightSerial;
        co_await Fly();
        // Cleared before the listeners run: Unlanded then leaves this flight out, and a callback
        // that deactivates the object finds nothing for CutShort to finish again.
        flying = false;
        HideIcons();
        if (Shows(current)) TellShownChange();
        Finish(current);
    }
    isAnimating = false;
}

engine::Routine CurrencyAnimation::Fly() {
    Flight& f = current;
    if (f.icons == 0) {
        // Nothing to fly: the whole amount is paid at once.
        Pay(f, f.amount);
        f.landed = 0;
        co_return;
    }
    const engine::render::Sprite* sprite = f.sprite;
    if (!f.sprite) {
        const auto index = static_cast<size_t>(f.attribute);
        sprite = index < currencySprites.size() ? currencySprites[index] : nullptr;
    }
    for (const auto& image : currencyImages)
        if (auto* img = image.Get()) {
            img->sprite = sprite;
            img->gameObject().SetActive(false);
        }
    Vec2 target = f.fallbackTarget;
    CanvasPoint(f.target.Get(), target);
    auto& rnd = engine().Rand();
    const uint64_t id = flightSerial;
    for (int i = 0; i < f.icons; ++i) {
        engine::ui::RectTransform* icon = currencyIcons[static_cast<size_t>(i)].Get();
        if (!icon) {
            // An empty slot counts as landed at once, so its share is still settled.
            Land(id);
            continue;
        }
        engine::GameObject& go = icon->gameObject();
        const float angle = rnd.Range(0.0f, TwoPi);
        const float distance = rnd.Range(0.0f, ScatterRadius);
        icon->anchoredPosition = f.start + Vec2{std::cos(angle) * distance, std::sin(angle) * distance};
        if (f.popFromZero) go.transform().SetLocalScale({0, 0, 1});
        go.SetActive(true);
        auto pop = engine().Tweens().Sequence();
        pop.Append(tw::Scale(go, 1.2f * f.scale, 0.15f).SetEase(tw::Ease::OutBack))
            .Append(tw::Scale(go, f.scale, 0.1f).SetEase(tw::Ease::InOutSine))
            .SetLink(go.Life())
            .SetTarget(&go);
        // The checked reference and the id make a late arrival do nothing once the component is
        // gone or another flight runs.
        engine::Ref<CurrencyAnimation> self(this);
        tw::AnchorMove(*icon, target, FlyTime)
            .SetEase(tw::Ease::Linear)
            .SetDelay(static_cast<float>(i) * IconStep)
            .OnComplete([self, id] {
                if (auto* me = self.Get()) me->Land(id);
            });
    }
    // Lasts until the final icon is in: with 5 icons it departs at 0.4 s, lands at 0.9 s, and the
    // wait ends at 1.0 s.
    co_await engine::Seconds(static_cast<float>(f.icons - 1) * IconStep + FlyTime + AfterLanding);
}

void CurrencyAnimation::Land(uint64_t flightId) {
    if (!flying || flightId != flightSerial || current.landed >= current.icons) return;
    const auto index = static_cast<size_t>(current.landed);
    // Counted before paying and telling, so anything those calls set off, CutShort included, sees
    // this share as settled and does not pay it twice.
    ++current.landed;
    Pay(current, current.valuePerLoop);
    if (index < currencyIcons.size())
        if (auto* icon = currencyIcons[index].Get()) icon->gameObject().SetActive(false);
    if (Shows(current)) TellShownChange();
}

void CurrencyAnimation::Pay(const Flight& flight, int32_t amount) {
    if (!flight.pays) return;
    if (auto* p = Pdm()) p->AddStat(flight.attribute, amount);
    else DBG::Error("CurrencyAnimation: no player data; " + std::to_string(amount) + " not paid");
}

void CurrencyAnimation::HideIcons() {
    for (const auto& icon : currencyIcons)
        if (auto* r = icon.Get()) {
            // The same address that Fly gives the pop sequence through SetTarget.
            engine().Tweens().KillTarget(&r->gameObject());
            r->gameObject().SetActive(false);
        }
}

void CurrencyAnimation::Finish(Flight& flight) {
    // Moved out and cleared first, so it runs once and stays alive even if the call leads to
    // `flight` being replaced.
    FinishEvent callback = std::move(flight.onFinish);
    flight.onFinish = nullptr;
    if (callback) callback();
}

// Settles the remaining shares in one payment: 5 icons of 20 with 2 landed pay 60. `flying` goes
// false first, so an arrival set off by these steps is ignored by Land.
void CurrencyAnimation::CutShort() {
    if (!flying) return;
    flying = false;
    const int unpaid = current.icons - current.landed;
    if (unpaid > 0) Pay(current, current.valuePerLoop * unpaid);
    current.landed = current.icons;
    HideIcons();
    if (Shows(current)) TellShownChange();
    Finish(current);
}

void CurrencyAnimation::OnEnable() { StartQueueIfIdle(); }

void CurrencyAnimation::OnDisable() {
    StopAllRoutines();
    // The stopped routine never reaches its own reset; left true, this would keep OnEnable from
    // restarting the queue.
    isAnimating = false;
    CutShort();
}

void CurrencyAnimation::OnDestroy() {
    // Nothing will play the waiting flights: they pay and report now.
    while (!animationQueue.empty()) {
        // Taken off the queue before it pays and reports, so Unlanded no longer counts it and a
        // flight queued by its callback is handled by this same loop.
        Flight f = std::move(animationQueue.front());
        animationQueue.pop_front();
        Pay(f, f.amount);
        if (Shows(f)) TellShownChange();
        Finish(f);
    }
}

}  // namespace Tessarin::Corvantine::Gameplay::Components
