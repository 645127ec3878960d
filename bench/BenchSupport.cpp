#include "bench/BenchSupport.h"

#include "engine/core/Log.h"
#include "game/GameBoot.h"
#include "game/gameplay/contexts/Game.h"

#include <time.h>
#include <unistd.h>

namespace bench {

namespace fs = std::filesystem;

double ThreadCpuMillis() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

ScratchFolder::ScratchFolder(const std::string& label)
    : path(fs::temp_directory_path() / ("corvantine-bench-" + label + "-" + std::to_string(::getpid()))) {
    Reset();
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    fs::remove_all(path, ec);
}

void ScratchFolder::Reset() {
    std::error_code ec;
    fs::remove_all(path, ec);
    fs::create_directories(path, ec);
}

std::unique_ptr<engine::Engine> BootedGame::MakeEngine(engine::render::BackendKind backend, const fs::path& dataDir,
                                                       bool realAudio) {
    engine::EngineConfig config;
    config.backend = backend;
    config.fixedDelta = 1.0f / 60;
    config.dataDir = dataDir;
    config.realAudio = realAudio;
    return std::make_unique<engine::Engine>(config);
}

bool BootedGame::StepIntoScene(engine::Engine& eng, const std::string& scene, int maxFrames) {
    if (!eng.StepUntil([&] { return eng.Scenes().Find(scene) != nullptr; }, maxFrames)) return false;
    eng.Step();  // the scene's Starts run and it is drawn
    return true;
}

BootedGame::BootedGame(engine::render::BackendKind backend, const std::string& scene) : folder("game") {
    engine::Log::SetEcho(false);
    eng = MakeEngine(backend, folder.Path());
    Tessarin::Corvantine::Boot(*eng);
    ready = StepIntoScene(*eng, scene);
}

BootedGame::~BootedGame() {
    eng.reset();
    engine::Log::SetEcho(true);
}

bool OpenOnTitle(engine::Engine& eng, const std::string& scene) {
    using Title = Tessarin::Corvantine::Gameplay::Contexts::Game;
    if (!eng.StepUntil([&] { return !eng.FindObjectsOfType<Title>().empty(); }, 600)) return false;
    eng.StepFrames(60);  // faded in
    const auto found = eng.FindObjectsOfType<Title>();
    return !found.empty() && found.front()->OpenOnTop(scene, 0.2f);
}

}  // namespace bench
