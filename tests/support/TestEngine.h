#pragma once
// A real engine for tests: headless (no drawing unless asked), a fixed 1/60 s frame, a fresh
// data folder per test, the wall clock fixed at a known instant.
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Resources.h"
#include "engine/core/WallClock.h"
#include "engine/render/Camera.h"
#include "engine/ui/UILayout.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace testing_support {

inline std::filesystem::path FreshDir(const std::string& name) {
    const char* root = std::getenv("CORVANTINE_TEST_TMP");
    std::filesystem::path base =
        root ? std::filesystem::path(root) : std::filesystem::temp_directory_path() / "corvantine-tests";
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string id = info ? std::string(info->test_suite_name()) + "." + info->name() : "test";
    for (char& c : id)
        if (c == '/') c = '_';
    auto dir = base / (id + "-" + name);
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

struct TestEngineOptions {
    engine::render::BackendKind backend = engine::render::BackendKind::None;
    bool quietLog = true;           // keep test output short; LogCapture still sees every line
    std::filesystem::path dataDir;  // reuse a data folder (a second run of the game); empty: fresh
    int width = 540, height = 960;  // the window's size in pixels
    bool drawEveryFrame = true;     // false: drawn only for screenshots (long scripted runs)
};

class TestEngine {
public:
    static constexpr float Frame = 1.0f / 60;

    explicit TestEngine(TestEngineOptions options = {}) {
        engine::Log::SetEcho(!options.quietLog);
        dataDir = options.dataDir.empty() ? FreshDir("data") : options.dataDir;
        if (!engine::WallClock::IsFake())
            engine::WallClock::Set(engine::DateTime::FromCivil(2026, 12, 26, 10, 0, 0, 60));
        engine::EngineConfig config;
        config.backend = options.backend;
        config.fixedDelta = Frame;
        config.width = options.width;
        config.height = options.height;
        config.drawEveryFrame = options.drawEveryFrame;
        config.dataDir = dataDir;
        eng = std::make_unique<engine::Engine>(config);
    }
    ~TestEngine() {
        eng.reset();
        engine::WallClock::Reset();
        engine::Log::SetEcho(true);
    }

    engine::Engine& operator*() { return *eng; }
    engine::Engine* operator->() { return eng.get(); }
    engine::Engine& Get() { return *eng; }
    const std::filesystem::path& DataDir() const { return dataDir; }

    void Frames(int n) { eng->StepFrames(n); }
    void Seconds(float s) { eng->StepFrames(static_cast<int>(s / Frame + 0.5f)); }
    bool Until(const std::function<bool()>& p, int maxFrames = 1200) { return eng->StepUntil(p, maxFrames); }

    // A press and release at a screen point, one frame apart.
    void TapScreen(engine::Vec2 p) {
        eng->Input().PressAt(p);
        eng->Step();
        eng->Input().ReleaseAt(p);
        eng->Step();
    }
    // A press, `frames` held frames, a release; the pointer moves by `step` each held frame.
    void Swipe(engine::Vec2 from, engine::Vec2 step, int frames) {
        eng->Input().PressAt(from);
        eng->Step();
        engine::Vec2 p = from;
        for (int i = 0; i < frames; ++i) {
            p += step;
            eng->Input().MoveTo(p);
            eng->Step();
        }
        eng->Input().ReleaseAt(p);
        eng->Step();
    }
    // The screen centre of a UI object (by name, in any loaded scene), or of a world object
    // seen through the main camera.
    bool ScreenPointOf(const std::string& name, engine::Vec2& out) {
        engine::GameObject* o = Find(name);
        if (!o) return false;
        if (engine::ui::UILayout::ScreenCenter(*o, out)) return true;
        if (auto* cam = engine::render::Camera::Main(*eng)) {
            out = cam->WorldToScreen(o->transform().Position());
            return true;
        }
        return false;
    }
    bool TapObject(const std::string& name) {
        engine::Vec2 p;
        if (!ScreenPointOf(name, p)) return false;
        TapScreen(p);
        return true;
    }
    engine::GameObject* Find(const std::string& name) {
        for (const auto& s : eng->Scenes().Loaded())
            if (auto* o = s->Find(name)) return o;
        return eng->Scenes().PersistentScene().Find(name);
    }

private:
    std::filesystem::path dataDir;
    std::unique_ptr<engine::Engine> eng;
};

}  // namespace testing_support
