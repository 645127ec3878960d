// Tweens stepped per frame, ours next to tweeny's step() on the same work: N floats eased out
// (quadratic) over a long span, one 16 ms frame per iteration, each value handed to a setter.
// Each tween is made beside an object of its own, as a scene makes them, so neither side gets
// its records laid out in one run by luck. Read `per_tween` (time per tween per frame) of
// BM_OurTweens/N against BM_TweenyStep/N; the machine is shared, so compare medians of
// interleaved repetitions:
//   corvantine_bench --benchmark_filter='Tween(s|yStep)/' --benchmark_repetitions=9
//     --benchmark_enable_random_interleaving=true --benchmark_report_aggregates_only=true
#include "engine/tween/TweenManager.h"

#include <benchmark/benchmark.h>

#include <cstddef>
#include <memory>
#include <vector>

#ifdef CORVANTINE_HAVE_TWEENY
#include <tweeny/tweeny.h>
#endif

namespace {

constexpr float FrameSeconds = 0.016f;
constexpr float SpanSeconds = 1e6f;          // never ends inside a run
constexpr std::size_t NeighbourBytes = 192;  // about a game object with a transform

using Neighbours = std::vector<std::unique_ptr<std::byte[]>>;
void MakeNeighbour(Neighbours& out) { out.push_back(std::make_unique<std::byte[]>(NeighbourBytes)); }

void PerTween(benchmark::State& state, int count) {
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["per_tween"] = benchmark::Counter(static_cast<double>(state.iterations()) * count,
                                                     benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_OurTweens(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    engine::tween::TweenManager manager(static_cast<size_t>(count));
    Neighbours neighbours;
    for (float& v : values) {
        float* p = &v;
        MakeNeighbour(neighbours);
        manager.To<float>([p] { return *p; }, [p](float x) { *p = x; }, 1.0f, SpanSeconds)
            .SetEase(engine::tween::Ease::OutQuad);
    }
    for (auto _ : state) {
        manager.Update(FrameSeconds, FrameSeconds);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    PerTween(state, count);
}
BENCHMARK(BM_OurTweens)->Arg(1000)->Arg(10000);

#ifdef CORVANTINE_HAVE_TWEENY
void BM_TweenyStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    std::vector<float> values(static_cast<size_t>(count), 0.0f);
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(static_cast<size_t>(count));
    Neighbours neighbours;
    for (float& v : values) {
        float* p = &v;
        MakeNeighbour(neighbours);
        tweens.push_back(tweeny::from(0.0f)
                             .to(1.0f)
                             .during(static_cast<int>(SpanSeconds * 1000))
                             .via(tweeny::easing::quadraticOut)
                             .onStep([p](float x) {
                                 *p = x;
                                 return false;
                             }));
    }
    const auto step = static_cast<int32_t>(FrameSeconds * 1000);
    for (auto _ : state) {
        for (auto& t : tweens) t.step(step);
        benchmark::DoNotOptimize(values.data());
        benchmark::ClobberMemory();
    }
    PerTween(state, count);
}
BENCHMARK(BM_TweenyStep)->Arg(1000)->Arg(10000);
#endif

}  // namespace
