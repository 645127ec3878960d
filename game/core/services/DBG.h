#pragma once
// The one door for the game's log lines and developer read-outs. Without a registered overlay
// messages go straight to the engine log and read-outs are dropped.
#include "engine/core/Math.h"
#include "engine/core/Object.h"

#include <string>
#include <string_view>

namespace Tessarin::Corvantine::Core::Services {

class DebugHUD;

enum class LogType { Info = 0, Warning = 1, Error = 2 };

class DBG {
public:
    static void Log(const std::string& text, const engine::Object* context = nullptr, float time = 2.0f);
    static void Warning(const std::string& text, const engine::Object* context = nullptr, float time = 2.0f);
    static void Error(const std::string& text, const engine::Object* context = nullptr, float time = 2.0f);
    // Views, so that a read-out formatted into a local buffer every frame costs no allocation.
    static void Stat(std::string_view key, std::string_view content);
    static void DrawLine(engine::Vec3 start, engine::Vec3 end, engine::Color color);
    static void DrawCircle(engine::Vec3 center, float radius, engine::Color color, int segments);
    static void DrawSquare(engine::Vec3 center, float side, engine::Color color);
    static void DebugText(engine::Vec3 worldPoint, const std::string& content);

    // The registered overlay; set by the overlay when its service starts.
    static engine::Ref<DebugHUD> Dgb;
    // Callers that format a read-out every frame check this first, so a frame without the
    // overlay builds no text.
    static bool HasOverlay() { return static_cast<bool>(Dgb); }

private:
    static void Message(const std::string& text, LogType type, const engine::Object* context, float time);
};

}  // namespace Tessarin::Corvantine::Core::Services
