#pragma once
// Developer overlay: keyed read-outs with a frame-rate line of its own, recent log messages,
// one-frame labels at world points and one-frame world lines, all drawn over the game. It
// registers itself with DBG when its service starts; the debug key hides everything and brings
// back the options it started with.
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "game/core/services/DBG.h"
#include "game/core/services/DebugOptions.h"
#include "game/core/system/BaseService.h"
#include "game/core/system/InputEvents.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tessarin::Corvantine::Core::Services {

class DebugHUD : public System::BaseService {
public:
    struct OnScreenDebug {
        std::string Content;
        LogType Type = LogType::Info;
        float Time = 0;  // seconds left on screen
    };
    struct StatText {
        double LastUpdate = 0;  // game time of the last post
        std::string Content;
        float Lifetime = 2;
    };
    struct DebugText {
        engine::Rect Position;  // screen pixels, top-left origin
        std::string Content;
    };
    struct Line {
        engine::Vec3 Start;
        engine::Vec3 End;
        engine::Color Color;
    };
    struct TextStyle {
        float fontSize = 20;  // pixels
        engine::Color color = engine::Color::White();
    };

    // Authored.
    DebugOptions debugOptions = DefaultDebugOptions;
    int32_t rollingSamples = 60;      // frames averaged for "FPS"
    int32_t updateEveryNFrames = 10;  // frames between two posts of "FPS"
    TextStyle statStyle{22};
    TextStyle textStyle{18};
    TextStyle logStyle{20};
    float lineWidth = 2;  // pixels

    // Last in the frame, so that what other components post in their hooks shows that frame.
    static constexpr int Order = 10000;
    // Above every scene canvas and the fader's cover.
    static constexpr int SortingOrder = 32000;
    int ExecutionOrder() const override { return Order; }

    void StartService(System::BaseContext& ctx) override;
    void EndService() override;

    void ConsoleLog(const std::string& text, LogType type, const engine::Object* context, float time);
    void StatLog(std::string_view key, std::string_view content);
    bool IsExpired(std::string_view key) const;
    void SetAppStats(engine::Vec3 worldPoint, const std::string& content);
    void DrawLine(engine::Vec3 start, engine::Vec3 end, engine::Color color);
    void DrawCircle(engine::Vec3 center, float radius, engine::Color color, int segments);
    void DrawSquare(engine::Vec3 center, float side, engine::Color color);
    void OnToggleDebug(System::InputKey key);

    // After a camera renders (through the overlay's world drawable): the queued lines when
    // geometry is shown; the queue is emptied either way.
    void RenderLines(const engine::Affine2& worldToScreen, std::vector<engine::render::DrawCommand>& out);

    // Read-outs for tests and tools.
    DebugOptions PreviousDebugOptions() const { return previousDebugOptions; }
    const std::vector<OnScreenDebug>& ConsoleLogs() const { return consoleLogs; }
    const StatText* FindStat(std::string_view key) const;
    size_t StatCount() const { return stats.size(); }
    size_t PendingLineCount() const { return pendingLines.size(); }
    size_t LabelCount() const { return labelCount; }
    // The overlay's pieces; null until the service has started.
    engine::GameObject* Overlay() const { return overlay.Get(); }
    const engine::ui::Text* StatsText() const { return statsText.text.Get(); }
    const engine::ui::Text* LogsText() const { return logsText.text.Get(); }
    const engine::ui::Text* LogsShadowText() const { return logsText.shadow.Get(); }
    const engine::ui::Text* WorldLabel(size_t index) const;

protected:
    void Update() override;      // expired stats go, frame time is sampled, "FPS" is posted
    void LateUpdate() override;  // the overlay's texts are refreshed, then labels and logs age

private:
    struct StatEntry {
        std::string Key;
        StatText Stat;
        bool Deleting = false;  // found expired by the last draw
    };
    struct ShadowedText {
        engine::Ref<engine::ui::Text> shadow;
        engine::Ref<engine::ui::Text> text;
    };

    void BuildOverlay();
    engine::ui::Text& AddText(engine::GameObject& parent, const char* name, const TextStyle& style, engine::Color color,
                              engine::render::TextAlign align, engine::render::TextVAlign valign);
    ShadowedText AddShadowedText(engine::GameObject& parent, const char* name, const TextStyle& style,
                                 engine::render::TextVAlign valign);
    void ApplyVisibility();
    void DrawLabels(bool show, float scale);
    void DrawStats(bool show, engine::Rect safe, engine::Vec2 screen, float scale);
    void DrawLogs(bool show, engine::Rect safe, engine::Vec2 screen, float scale);
    static void LabelWithShadow(ShadowedText& label, engine::Rect pixels, float scale);
    static void Place(engine::ui::Text& text, engine::Rect pixels, float scale);
    void RemoveExpiredStats();
    void AgeOnScreenLogs();
    void SampleFrameTime();
    void ResizeFrameTimes(size_t capacity);
    void AppendLine(const engine::Affine2& worldToScreen, const Line& line,
                    std::vector<engine::render::DrawCommand>& out) const;
    StatEntry* Find(std::string_view key);
    const StatEntry* Find(std::string_view key) const;
    double Now() const;

    // Labels of the current frame: the first labelCount slots (kept to reuse their texts).
    std::vector<DebugText> membersD;
    size_t labelCount = 0;
    std::vector<OnScreenDebug> consoleLogs;
    std::vector<StatEntry> stats;  // in the order the keys were first posted
    std::vector<Line> pendingLines;
    uint64_t linesFrame = 0;  // frame the oldest queued line came in
    std::string statContent;  // scratch of the draw hook
    std::string shadowContent;
    DebugOptions previousDebugOptions = DefaultDebugOptions;

    // Frame times in milliseconds, a ring of max(1, rollingSamples).
    std::vector<float> frameTimes;
    size_t frameHead = 0;
    size_t frameSamples = 0;
    int32_t framesSinceUpdate = 0;

    bool statsDirty = true;
    bool logsDirty = true;
    bool statsShown = false;
    bool logsShown = false;
    size_t labelsShown = 0;

    engine::Ref<engine::GameObject> overlay;
    engine::Ref<engine::ui::Canvas> canvas;
    engine::Ref<engine::GameObject> labelRoot;
    ShadowedText statsText;
    ShadowedText logsText;
    std::vector<engine::Ref<engine::ui::Text>> labelTexts;
};

}  // namespace Tessarin::Corvantine::Core::Services
