/*
 * Boots the game on a throwaway data folder and steps it, frame by frame, to the state a benchmark
 * wants to measure. Scenes are opened through the title's own context: OpenOnTitle starts the
 * change, and the caller then steps until the new scene is up. The two scene set-ups edit the
 * player record first, so the order of record, opening and settling frames matters.
 */
#include "bench/BenchSupport.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/GameBoot.h"
#include "game/core/services/PlayerDataManager.h"
#include "game/core/system/GameInstance.h"
#include "game/gameplay/contexts/Game.h"
#include "game/gameplay/contexts/LiveGame.h"
#include "game/gameplay/contexts/UptownCafe.h"

#include <cstdio>

#include <time.h>
#include <unistd.h>

namespace bench {

namespace fs = std::filesystem;

// Seconds and nanoseconds are joined into milliseconds: 2 s and 500,000,000 ns give 2500. Subtract
// two readings from the same thread to get a cost.
double ThreadCpuMillis() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The process id keeps parallel runs apart; within one process, folders alive together need
// different labels or they share a path.
ScratchFolder::ScratchFolder(const std::string& label)
    : path(fs::temp_directory_path() / ("corvantine-bench-" + label + "-" + std::to_string(::getpid()))) {
    Reset();
}

ScratchFolder::~ScratchFolder() {
    // The error_code overloads report failure without throwing a filesystem error, and a failed
    // removal is ignored.
    std::error_code ec;
    fs::remove_all(path, ec);
}

void ScratchFolder::Reset() {
    std::error_code ec;
    fs::remove_all(path, ec);
    fs::create_directories(path, ec);
}

std::unique_ptr<engine::Engine> BootedGame::MakeEngine(engine::render::BackendKind backend, const fs::path& dataDir,
                                                       bool realAudio, int width, int height) {
    engine::EngineConfig config;
    config.width = width;
    config.height = height;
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

// A scene that never loads does not throw; it only leaves Ready() false.
BootedGame::BootedGame(engine::render::BackendKind backend, const std::string& scene, int width, int height)
    : folder("game") {
    engine::Log::SetEcho(false);
    eng = MakeEngine(backend, folder.Path(), false, width, height);
    Tessarin::Corvantine::Boot(*eng);
    ready = StepIntoScene(*eng, scene);
}

BootedGame::~BootedGame() {
    // The engine goes first, while the log is still quiet and before the folder member is removed.
    eng.reset();
    engine::Log::SetEcho(true);
}

bool OpenOnTitle(engine::Engine& eng, const std::string& scene) {
    using Title = Tessarin::Corvantine::Gameplay::Contexts::Game;
    if (!eng.StepUntil([&] { return !eng.FindObjectsOfType<Title>().empty(); }, 600)) return false;
    eng.StepFrames(60);  // faded in
    // Looked up afresh, since the title found before those 60 frames may be gone by now.
    const auto found = eng.FindObjectsOfType<Title>();
    return !found.empty() && found.front()->OpenOnTop(scene, 0.2f);
}

namespace {
using Tessarin::Scripts::Runtime::Gameplay::Contexts::LiveGame;

// Null until a loaded scene holds the object, so it can be polled while the show is still opening.
LiveGame* FindLive(engine::Engine& eng) {
    for (const auto& scene : eng.Scenes().Loaded())
        if (auto* root = scene->Find("LiveGame")) return root->GetComponent<LiveGame>();
    return nullptr;
}

// Returns null so that a caller returning a LiveGame can report and leave in one statement.
LiveGame* Fail(const char* why) {
    std::fprintf(stderr, "bench: %s\n", why);
    return nullptr;
}
}  // namespace

bool OpenIdleCafe(engine::Engine& eng) {
    namespace TC = Tessarin::Corvantine;
    auto* app = TC::Core::System::GameInstance::Instance();
    auto* player = app ? app->Get<TC::Core::Services::PlayerDataManager>() : nullptr;
    if (!player) {
        Fail("no player record");
        return false;
    }
    // Set before the cafe opens, so the record already says the task is finished when the scene
    // starts.
    player->SetGameState(TC::Core::Data::GameState::ExploreHarlem);
    player->SetLocationState("UptownCafe", static_cast<int32_t>(TC::Gameplay::Contexts::CafeState::TaskFinished));
    if (!OpenOnTitle(eng, "UptownCafe") || !BootedGame::StepIntoScene(eng, "UptownCafe")) {
        Fail("the cafe did not open");
        return false;
    }
    eng.StepFrames(120);  // faded in, its markers popped
    return true;
}

LiveGame* StartBusiestLiveShow(engine::Engine& eng) {
    using Tessarin::Scripts::Runtime::Gameplay::Contexts::LiveState;
    // Past the tutorial: the full two-minute show.
    auto* app = Tessarin::Corvantine::Core::System::GameInstance::Instance();
    auto* player = app ? app->Get<Tessarin::Corvantine::Core::Services::PlayerDataManager>() : nullptr;
    if (!player) return Fail("no player record");
    player->Data().GameState = static_cast<int32_t>(Tessarin::Corvantine::Core::Data::GameState::AfterLive);
    if (!OpenOnTitle(eng, "LiveGame")) return Fail("the title did not open the show");
    if (!eng.StepUntil([&] { return FindLive(eng) && FindLive(eng)->GameState() == LiveState::Playing; }))
        return Fail("the show's stage list never came up");
    LiveGame* live = FindLive(eng);
    // Equal minimum and maximum leave no spread in the spawn interval. With targets living five
    // seconds, one every 0.5 s levels off at about 5 / 0.5 = 10 at once.
    live->spawnTimeMinSec = live->spawnTimeMaxSec = 0.5f;
    live->spawnTimeMinSecComment = live->spawnTimeMaxSecComment = 0.5f;
    eng.StepFrames(60);
    live->PlayLive();
    // 480 frames at 1/60 s are eight seconds, longer than a target's five-second life.
    eng.StepFrames(60 * 8);  // targets and comments have reached their most
    return live;
}

}  // namespace bench
