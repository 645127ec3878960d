#pragma once
// Shared set-up for the benchmarks: a scratch data folder that is removed afterwards, and the
// game booted to its title screen, with a scene opened on top of it. Later scenes reuse these for their own figures.
#include "engine/core/Engine.h"
#include "engine/render/RenderBackend.h"

#include <filesystem>
#include <memory>
#include <string>

namespace Tessarin::Scripts::Runtime::Gameplay::Contexts {
class LiveGame;
}

namespace bench {

// CPU time of the calling thread: a frame's own work, which a busy machine's scheduling does
// not stretch (wall time would count the moments another process held the core).
double ThreadCpuMillis();

// A fresh folder under the system's temporary folder, removed with everything in it.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& label);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const std::filesystem::path& Path() const { return path; }
    // Empties the folder (each start-up begins from no saved data).
    void Reset();

private:
    std::filesystem::path path;
};

// The game booted headless with a fixed frame, stepped until `scene` is loaded and has run one
// whole frame (its Starts, its first draw). The log is quiet while it lives.
class BootedGame {
public:
    explicit BootedGame(engine::render::BackendKind backend = engine::render::BackendKind::Offscreen,
                        const std::string& scene = "Game", int width = 540, int height = 960);
    ~BootedGame();
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;
    engine::Engine& Engine() { return *eng; }
    bool Ready() const { return ready; }

    // Builds an engine with the benchmarks' usual settings on `dataDir`.
    static std::unique_ptr<engine::Engine> MakeEngine(engine::render::BackendKind backend,
                                                      const std::filesystem::path& dataDir, bool realAudio = false,
                                                      int width = 540, int height = 960);
    // Steps until `scene` is loaded, then one more frame; false when it never loads.
    static bool StepIntoScene(engine::Engine& eng, const std::string& scene, int maxFrames = 600);

private:
    ScratchFolder folder;
    std::unique_ptr<engine::Engine> eng;
    bool ready = false;
};

// Once the title ("Game") has faded in, opens `scene` on top of it through its context; false
// when there is no title or it did not start the change.
bool OpenOnTitle(engine::Engine& eng, const std::string& scene);

// The cafe opened on top of the title by a player past its first task (no pan, no talk running),
// faded in and left idle; false, with the reason on stderr, when it does not open.
bool OpenIdleCafe(engine::Engine& eng);

// The live show opened on top of the title, past the tutorial, and filled to its busiest:
// targets every half second (each lives five) and a comment every half second, eight seconds
// in. Null, with the reason on stderr, when the show does not start.
Tessarin::Scripts::Runtime::Gameplay::Contexts::LiveGame* StartBusiestLiveShow(engine::Engine& eng);

}  // namespace bench
