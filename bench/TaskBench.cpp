// A frame of the booted game with 20 running short tasks ticking every 0.05 s.
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "game/GameBoot.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/services/TaskManager.h"
#include "game/core/system/GameInstance.h"
#include "game/core/utilities/TimeUtils.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace Tessarin::Corvantine;

void BM_FrameWith20ShortTasks(benchmark::State& state) {
    engine::Log::SetEcho(false);
    const auto dir = std::filesystem::temp_directory_path() / "corvantine-bench-tasks";
    std::filesystem::remove_all(dir);
    engine::EngineConfig config;
    config.fixedDelta = 1.0f / 60;
    config.dataDir = dir;
    engine::Engine eng(config);
    Boot(eng);
    eng.StepUntil([&] { return eng.Scenes().Find("Game") != nullptr; });
    auto* app = Core::System::GameInstance::Instance();
    auto* player = app->Get<Core::Services::PlayerDataManager>();
    auto* tasks = app->Get<Core::Services::TaskManager>();
    const auto now = Core::Utilities::TimeUtils::ToSerializableString(engine::WallClock::Now());
    for (int i = 0; i < 20; ++i) player->Data().ShortTasks.push_back({i % 2 ? "cafe_wipe_tables" : "cafe_latte_art", now});
    tasks->RefreshTimers();
    for (auto _ : state) eng.Step();
    state.counters["running"] = static_cast<double>(tasks->ActiveShorts().size());
    engine::Log::SetEcho(true);
}
BENCHMARK(BM_FrameWith20ShortTasks);

}  // namespace
