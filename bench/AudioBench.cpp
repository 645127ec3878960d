// Music on its first play. Each track is a note list synthesised into PCM, so the frame that
// first plays a track pays for the synthesis unless it is hidden. The goal: no frame over one
// 60 Hz frame (16.7 ms) while the game changes to any of the tracks for the first time, with
// a real mixer device (SDL's dummy audio driver stands in for a sound card).
#include "bench/BenchSupport.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/Clip.h"
#include "engine/audio/Score.h"
#include "engine/audio/Synth.h"
#include "engine/core/Engine.h"
#include "engine/core/Resources.h"
#include "game/GameBoot.h"
#include "game/core/services/AudioManager.h"
#include "game/core/system/GameInstance.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
constexpr double kFrameMs = 1000.0 / 60;

const std::vector<std::string>& Tracks() {
    static const std::vector<std::string> names = {"music_apartment", "music_boutique", "music_cafe",
                                                   "music_gym",       "music_live",     "music_map",
                                                   "music_market",    "music_salon",    "music_studio"};
    return names;
}

double MillisSince(Clock::time_point begin) {
    return std::chrono::duration<double, std::milli>(Clock::now() - begin).count();
}

// The synthesiser alone: every track, from its parsed score to PCM.
void BM_SynthesizeEveryTrack(benchmark::State& state) {
    std::vector<engine::audio::Score> scores;
    for (const auto& name : Tracks()) {
        const std::string path = std::string(engine::audio::ClipFolder) + name;
        const engine::Json doc = engine::Resources::ReadJson(path);
        scores.push_back(engine::audio::Score::FromJson(engine::JsonReader(doc, engine::Resources::FileName(path))));
    }
    double worst = 0, seconds = 0;
    for (auto _ : state) {
        for (size_t i = 0; i < scores.size(); ++i) {
            const auto begin = Clock::now();
            const engine::audio::Clip clip = engine::audio::Synthesize(scores[i], Tracks()[i]);
            benchmark::DoNotOptimize(clip.Samples().data());
            worst = std::max(worst, MillisSince(begin));
            seconds += clip.length;
        }
    }
    state.counters["worst_track_ms"] = worst;
    state.counters["music_s"] = seconds / static_cast<double>(std::max<int64_t>(1, state.iterations()));
    state.counters["budget_ms"] = kFrameMs;
}
BENCHMARK(BM_SynthesizeEveryTrack)->Unit(benchmark::kMillisecond);

// The game changing its music to each track in turn, each for the first time (the clip cache is
// emptied first): the slowest frame (main-thread CPU time) from the call until the track sounds.
void BM_FirstPlayOfEveryTrack(benchmark::State& state) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    bench::ScratchFolder folder("audio");
    auto eng = bench::BootedGame::MakeEngine(engine::render::BackendKind::None, folder.Path(), true);
    Tessarin::Corvantine::Boot(*eng);
    if (!bench::BootedGame::StepIntoScene(*eng, "Game")) {
        state.SkipWithError("the title screen never loaded");
        return;
    }
    if (eng->Audio().Kind() != engine::audio::DeviceKind::Mixer) {
        state.SkipWithError("no mixer device (SDL audio did not open)");
        return;
    }
    auto* music =
        Tessarin::Corvantine::Core::System::GameInstance::Instance()->Get<Tessarin::Corvantine::Core::AudioManager>();
    double worst = 0, latest = 0;
    for (auto _ : state) {
        for (const auto& name : Tracks()) {
            engine::Resources::ClearCache();
            const auto asked = Clock::now();
            double begin = bench::ThreadCpuMillis();
            music->PlayBGM(name);
            // Until the track sounds (its voice is on and its samples are made), however many
            // frames that takes: headless frames are far shorter than the synthesis.
            for (bool sounding = false; !sounding && MillisSince(asked) < 2000;) {
                eng->Step();
                worst = std::max(worst, bench::ThreadCpuMillis() - begin);
                const auto voices = eng->Audio().Voices();
                sounding = std::any_of(voices.begin(), voices.end(), [&](const engine::audio::VoiceInfo& v) {
                    return v.clip->name == name && v.clip->SamplesReady();
                });
                begin = bench::ThreadCpuMillis();
            }
            latest = std::max(latest, MillisSince(asked));
        }
    }
    state.counters["worst_frame_ms"] = worst;
    state.counters["until_heard_ms"] = latest;  // wall time, with the previous track's fade-out in fixed frames
    state.counters["budget_ms"] = kFrameMs;
}
BENCHMARK(BM_FirstPlayOfEveryTrack)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
