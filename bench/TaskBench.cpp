// A frame of the booted game with 20 running short tasks ticking every 0.05 s.
#include "bench/BenchSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/WallClock.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/services/TaskManager.h"
#include "game/core/system/GameInstance.h"
#include "game/core/utilities/TimeUtils.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Tessarin::Corvantine;

// Times engine steps of a booted game after putting twenty short-task records straight into the
// player's data.
void BM_FrameWith20ShortTasks(benchmark::State& state) {
    bench::BootedGame game(engine::render::BackendKind::None);
    engine::Engine& eng = game.Engine();
    auto* app = Core::System::GameInstance::Instance();
    auto* player = app->Get<Core::Services::PlayerDataManager>();
    auto* tasks = app->Get<Core::Services::TaskManager>();
    const auto now = Core::Utilities::TimeUtils::ToSerializableString(engine::WallClock::Now());
    // Even indexes add one task and odd ones the other, ten of each, all with the same start time.
    for (int i = 0; i < 20; ++i)
        player->Data().ShortTasks.push_back({i % 2 ? "cafe_wipe_tables" : "cafe_latte_art", now});
    // Must follow the loop, since the records were added behind the task manager's back.
    tasks->RefreshTimers();
    for (auto _ : state) eng.Step();
    // Read after timing, so it shows the tasks still active at the end.
    state.counters["running"] = static_cast<double>(tasks->ActiveShorts().size());
}
BENCHMARK(BM_FrameWith20ShortTasks);

}  // namespace
