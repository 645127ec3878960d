// The district map "Harlem" with its HUD, opened on top of the title and drawn offscreen at the
// phone's size: a quiet frame as the floor, and the same frame while a flight of 20 currency
// icons runs to the cash label.
#include "bench/BenchSupport.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/UIBuilder.h"
#include "game/GameBoot.h"
#include "game/core/data/Attribute.h"
#include "game/gameplay/components/CurrencyAnimation.h"
#include "game/gameplay/services/PlayerInfo.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

using namespace Tessarin::Corvantine;
using Gameplay::Components::CurrencyAnimation;
using Gameplay::Services::PlayerInfo;

// Both benchmarks time engine steps on a District, whose constructor boots the game on a scratch
// folder and opens the map. Its destructor takes the engine and the folder down again. The flight
// benchmark also needs the PlayerInfo found during construction, and skips itself when there is
// none.
struct District {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "corvantine-bench-hud";
    std::unique_ptr<engine::Engine> eng;
    PlayerInfo* info = nullptr;

    District() {
        engine::Log::SetEcho(false);
        // The folder name is fixed, so saves left by an interrupted run would otherwise carry into
        // this one.
        std::filesystem::remove_all(dir);
        engine::EngineConfig config;
        config.backend = engine::render::BackendKind::Offscreen;
        config.fixedDelta = 1.0f / 60;
        config.dataDir = dir;
        eng = std::make_unique<engine::Engine>(config);
        Boot(*eng);
        // Returning here leaves info null, which the flight benchmark tests for.
        if (!bench::OpenOnTitle(*eng, "Harlem")) return;
        // The lookup is repeated on each check because PlayerInfo may not exist yet. The limit of
        // 1200 steps is 20 seconds of game time at 1/60 s.
        eng->StepUntil(
            [&] {
                auto found = eng->FindObjectsOfType<PlayerInfo>();
                info = found.empty() ? nullptr : found.front();
                return info && info->IsReady();
            },
            1200);
        eng->StepFrames(60);  // faded in
    }
    ~District() {
        // Members are destroyed only after this body, so without the reset the engine would
        // outlive its data folder.
        eng.reset();
        std::filesystem::remove_all(dir);
        engine::Log::SetEcho(true);
    }
};

void BM_DistrictFrameWithHud(benchmark::State& state) {
    District district;
    for (auto _ : state) district.eng->Step();
}
BENCHMARK(BM_DistrictFrameWithHud)->Unit(benchmark::kMicrosecond);

void BM_DistrictFrameWithFlightOf20(benchmark::State& state) {
    District district;
    if (!district.info) {
        state.SkipWithError("the district's HUD did not start");
        return;
    }
    CurrencyAnimation& flights = *district.info->currencyAnimation.Get();
    // Twice the HUD's icons, so one flight of 20 uses them all.
    engine::GameObject& layer = *flights.currencyIcons.front()->gameObject().Parent();
    while (flights.currencyIcons.size() < 20) {
        engine::GameObject& icon = layer.scene().CreateObject("BenchIcon", &layer);
        auto& rect = engine::ui::AddRect(icon);
        rect.anchorMin = rect.anchorMax = {0, 0};
        rect.sizeDelta = {86, 86};
        auto& image = icon.AddComponent<engine::ui::Image>();
        icon.SetActive(false);
        // Rect and image are appended in the same round, so the two lists grow in step.
        flights.currencyIcons.emplace_back(&rect);
        flights.currencyImages.emplace_back(&image);
    }
    auto* from = district.info->GetLabelCurrencyTransform(Core::Data::Attribute::Followers);
    auto* to = district.info->GetLabelCurrencyTransform(Core::Data::Attribute::Cash);
    for (auto _ : state) {
        // A new flight is launched only when the last one is over, with the clock paused, so
        // launching is left out of the time.
        if (!flights.IsAnimating()) {
            state.PauseTiming();
            flights.ShowAnimationCurrency(from, to, 20, Core::Data::Attribute::Cash, nullptr);
            state.ResumeTiming();
        }
        district.eng->Step();
    }
}
BENCHMARK(BM_DistrictFrameWithFlightOf20)->Unit(benchmark::kMicrosecond);

}  // namespace
