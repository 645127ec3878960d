#pragma once
// A timeline of tweens and callbacks. Its children are driven by the sequence alone; the layout
// is fixed at the sequence's first update, so children may still be configured until then.
#include <functional>
#include <memory>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine::tween {

class SequenceTween final : public Tween {
public:
    SequenceTween() : Tween(0, Ease::Linear) {}

    void Append(std::shared_ptr<Tween> child);
    void Join(std::shared_ptr<Tween> child);
    void Insert(float atTime, std::shared_ptr<Tween> child);
    void AppendCallback(std::function<void()> callback);
    void InsertCallback(float atTime, std::function<void()> callback);
    void AppendInterval(float seconds);
    void PrependInterval(float seconds);

    int KillTarget(const void* which, bool complete) override;
    void Prepare() override;
    bool Contains(const Tween* other) const override;
    void EndAsChild(TweenState final) override;
    void Release() override;

protected:
    void Capture() override { Prepare(); }
    void Render(int64_t cycle, float cycleTime) override;

private:
    enum class Op : uint8_t { Append, Join, Insert, Callback, InsertCallback, Interval, Prepend };
    struct Step {
        Op op;
        float time = 0;
        std::shared_ptr<Tween> tween;
        std::function<void()> callback;
    };
    struct Item {
        float start = 0;
        std::shared_ptr<Tween> tween;
        std::function<void()> callback;
    };
    static constexpr float kBeforeStart = -1;

    bool CanBuild() const;
    void AddChild(Op op, float time, std::shared_ptr<Tween> child);
    void MoveTo(float time);
    bool Visit(const Item& item, float from, float to, bool forward);
    template <class F>
    void ForEachChild(F&& f) const;

    std::vector<Step> steps;  // until the layout
    std::vector<Item> items;  // after it, ordered by start time
    bool laidOut = false;
    int64_t lastCycle = -1;
    float lastPos = kBeforeStart;
};

}  // namespace engine::tween
