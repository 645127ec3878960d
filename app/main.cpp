// corvantine [--headless] [--data-dir DIR] [--frames N] [--screenshot FILE] [--scene NAME]
//            [--seed N] [--window WxH] [--debug FLAGS]
#include "engine/core/Application.h"
#include "engine/core/DataFolderLock.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/RenderBackend.h"
#include "game/GameBoot.h"
#include "game/core/services/DebugHUD.h"
#include "game/scenes/SceneRegistry.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>

namespace {

// Turns the command line into one run of the game. Arguments become an options record, or nothing
// when one is malformed, and then the usage text is printed. The data folder's lock is taken
// before an engine exists; after that the scenes are registered, the game boots into the chosen
// one and the engine runs. The exit status is 2 for bad arguments or an unknown scene, and 1 for a
// failed lock or screenshot.
struct Options {
    bool headless = false;
    std::string dataDir;
    int frames = 0;
    std::string screenshot;
    std::string scene = "Main";
    uint64_t seed = 12345;
    int width = 540;
    int height = 960;
    std::optional<int> debug;  // the debug overlay's starting options (16: game messages to the log)
};

void Usage() {
    std::fputs(
        "usage: corvantine [--headless] [--data-dir DIR] [--frames N] [--screenshot FILE]\n"
        "                  [--scene NAME] [--seed N] [--window WxH] [--debug FLAGS]\n",
        stderr);
}

// A repeated option keeps its last value, and one bad argument rejects the whole command line.
std::optional<Options> Parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Moves i on to the option's value, so the loop's own step then passes it: for --frames
        // 300, i goes from 1 to 2 here and the next turn reads argv[3]. Null means the option was
        // the last argument.
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        try {
            if (arg == "--headless") o.headless = true;
            else if (arg == "--data-dir") {
                auto v = value();
                if (!v) return std::nullopt;
                o.dataDir = v;
            } else if (arg == "--frames") {
                auto v = value();
                if (!v) return std::nullopt;
                o.frames = std::stoi(v);
            } else if (arg == "--screenshot") {
                auto v = value();
                if (!v) return std::nullopt;
                o.screenshot = v;
            } else if (arg == "--scene") {
                auto v = value();
                if (!v) return std::nullopt;
                o.scene = v;
            } else if (arg == "--debug") {
                auto v = value();
                if (!v) return std::nullopt;
                o.debug = std::stoi(v);
            } else if (arg == "--seed") {
                auto v = value();
                if (!v) return std::nullopt;
                o.seed = std::stoull(v);
            } else if (arg == "--window") {
                auto v = value();
                // Both numbers must be read and be at least 64: 800x600 passes, while 800 alone
                // fills only one number and 63x600 is too narrow.
                if (!v || std::sscanf(v, "%dx%d", &o.width, &o.height) != 2 || o.width < 64 || o.height < 64)
                    return std::nullopt;
            } else if (arg == "--help" || arg == "-h") {
                return std::nullopt;
            } else {
                std::fprintf(stderr, "unknown option: %s\n", arg.c_str());
                return std::nullopt;
            }
        } catch (const std::exception&) {
            // std::stoi and std::stoull throw on text with no leading number and on values out of
            // range. arg still holds the option's name, since value() moved only i.
            std::fprintf(stderr, "bad value for %s\n", arg.c_str());
            return std::nullopt;
        }
    }
    return o;
}

std::unique_ptr<engine::Engine> MakeEngine(const Options& o) {
    engine::EngineConfig config;
    config.width = o.width;
    config.height = o.height;
    config.seed = o.seed;
    config.dataDir = o.dataDir;
    if (o.headless) {
        config.backend =
            o.screenshot.empty() ? engine::render::BackendKind::None : engine::render::BackendKind::Offscreen;
        config.fixedDelta = 1.0f / 60;
        return std::make_unique<engine::Engine>(config);
    }
    config.backend = engine::render::BackendKind::Window;
    config.realAudio = true;
    try {
        return std::make_unique<engine::Engine>(config);
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("No window (") + e.what() + "); running offscreen");
        // Only the backend and the frame step change; size, seed, data folder and realAudio carry
        // over from the window's settings.
        config.backend = engine::render::BackendKind::Offscreen;
        config.fixedDelta = 1.0f / 60;
        return std::make_unique<engine::Engine>(config);
    }
}

// Before the overlay's service starts, so the toggle key brings these options back.
void SetDebugOptions(engine::Engine& engine, int flags) {
    using Tessarin::Corvantine::Core::Services::DebugHUD;
    // Scenes without the overlay are passed over. The flags replace the whole option set rather
    // than adding to it.
    auto set = [flags](const engine::Scene& scene) {
        if (engine::GameObject* o = scene.Find("DebugHUD"))
            if (auto* hud = o->GetComponent<DebugHUD>())
                hud->debugOptions = static_cast<Tessarin::Corvantine::Core::Services::DebugOptions>(flags);
    };
    set(engine.Scenes().PersistentScene());
    for (const auto& scene : engine.Scenes().Loaded()) set(*scene);
}

}  // namespace

int main(int argc, char** argv) {
    const auto options = Parse(argc, argv);
    if (!options) {
        Usage();
        return 2;
    }
    // Held until main returns; a second game on the same folder would break this one's saves.
    if (!options->dataDir.empty()) engine::Application::SetPersistentDataPath(options->dataDir);
    std::string lockProblem;
    // The path is read after --data-dir has been applied, so the lock covers the folder this run
    // uses.
    const auto lock = engine::DataFolderLock::TryAcquire(engine::Application::PersistentDataPath(), lockProblem);
    if (!lock) {
        engine::Log::Error("Cannot start: " + lockProblem);
        // Started from a desktop, nobody reads the terminal's line.
        if (!options->headless)
            engine::render::ShowErrorDialog("Corvantine cannot start", "Cannot start: " + lockProblem);
        return 1;
    }
    // Declared after the lock, so the engine is destroyed first and the folder stays locked until
    // it is gone.
    auto engine = MakeEngine(*options);
    engine::Application::SetOpenerEnabled(!options->headless);
    Tessarin::Corvantine::Scenes::RegisterAll(engine->Scenes());
    // Looks among the scenes registered just above, so this check cannot move before RegisterAll.
    if (!engine->Scenes().IsRegistered(options->scene)) {
        engine::Log::Error("--scene: no scene is named '" + options->scene + "'");
        return 2;
    }
    Tessarin::Corvantine::Boot(*engine, options->scene);
    // Tests whether the option was given, not its value: --debug 0 still sets the flags to 0.
    if (options->debug) SetDebugOptions(*engine, *options->debug);
    engine->Run(options->frames);
    int status = 0;
    // A failed save only changes the status, so Shutdown still runs.
    if (!options->screenshot.empty() && !engine->SaveScreenshot(options->screenshot)) status = 1;
    engine->Shutdown();
    return status;
}
