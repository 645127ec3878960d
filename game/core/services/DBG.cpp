/*
 * Forwards log lines, stats and shapes to the overlay that Dgb refers to. The three level methods
 * only pick a LogType and meet in Message, while the read-outs look the overlay up themselves. Dgb
 * is read afresh on each call, so callers need not know whether an overlay exists.
 */
#include "game/core/services/DBG.h"

#include "engine/core/Log.h"
#include "game/core/services/DebugHUD.h"

namespace Tessarin::Corvantine::Core::Services {

engine::Ref<DebugHUD> DBG::Dgb;

// Takes one route only: the overlay writes to the engine log itself when its options ask for that,
// so falling through would log the line twice.
void DBG::Message(const std::string& text, LogType type, const engine::Object* context, float time) {
    if (DebugHUD* hud = Dgb.Get()) {
        hud->ConsoleLog(text, type, context, time);
        return;
    }
    // The cast carries the number over unchanged, so this route depends on both enums numbering
    // their levels alike.
    engine::Log::Write(static_cast<engine::LogLevel>(type), text);
}

void DBG::Log(const std::string& text, const engine::Object* context, float time) {
    Message(text, LogType::Info, context, time);
}
void DBG::Warning(const std::string& text, const engine::Object* context, float time) {
    Message(text, LogType::Warning, context, time);
}
void DBG::Error(const std::string& text, const engine::Object* context, float time) {
    Message(text, LogType::Error, context, time);
}

void DBG::Stat(std::string_view key, std::string_view content) {
    if (DebugHUD* hud = Dgb.Get()) hud->StatLog(key, content);
}
void DBG::DrawLine(engine::Vec3 start, engine::Vec3 end, engine::Color color) {
    if (DebugHUD* hud = Dgb.Get()) hud->DrawLine(start, end, color);
}
void DBG::DrawCircle(engine::Vec3 center, float radius, engine::Color color, int segments) {
    if (DebugHUD* hud = Dgb.Get()) hud->DrawCircle(center, radius, color, segments);
}
void DBG::DrawSquare(engine::Vec3 center, float side, engine::Color color) {
    if (DebugHUD* hud = Dgb.Get()) hud->DrawSquare(center, side, color);
}
void DBG::DebugText(engine::Vec3 worldPoint, const std::string& content) {
    if (DebugHUD* hud = Dgb.Get()) hud->SetAppStats(worldPoint, content);
}

}  // namespace Tessarin::Corvantine::Core::Services
