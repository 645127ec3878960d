#pragma once
// Screenshots of key screens for people to look at without a display. The test command sets
// CORVANTINE_SCREENSHOTS to build/screenshots; a test run elsewhere writes nothing.
#include "tests/support/TestEngine.h"

#include <cstdlib>
#include <filesystem>
#include <string>

namespace testing_support {

// A test engine that draws offscreen at the phone's portrait size, so screenshots can be taken.
inline TestEngineOptions DrawingOptions(std::filesystem::path dataDir = {}) {
    TestEngineOptions o;
    o.backend = engine::render::BackendKind::Offscreen;
    o.dataDir = std::move(dataDir);
    return o;
}

// Draws the current frame and writes it as <dir>/<name>.png; true when written or not asked for.
inline bool Screenshot(TestEngine& eng, const std::string& name) {
    const char* dir = std::getenv("CORVANTINE_SCREENSHOTS");
    if (!dir || !*dir) return true;
    std::filesystem::path file = std::filesystem::path(dir) / (name + ".png");
    std::filesystem::create_directories(file.parent_path());
    eng->Step();  // the frame on screen reflects the latest changes
    return eng->SaveScreenshot(file);
}

}  // namespace testing_support
