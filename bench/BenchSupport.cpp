#include "bench/BenchSupport.h"

#include "engine/core/Log.h"
#include "game/GameBoot.h"

#include <unistd.h>

namespace bench {

namespace fs = std::filesystem;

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

std::unique_ptr<engine::Engine> BootedGame::MakeEngine(engine::render::BackendKind backend, const fs::path& dataDir) {
    engine::EngineConfig config;
    config.backend = backend;
    config.fixedDelta = 1.0f / 60;
    config.dataDir = dataDir;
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

}  // namespace bench
