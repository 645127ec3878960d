#include "game/core/services/DebugHUD.h"

#include "engine/core/Log.h"

namespace Tessarin::Corvantine::Core::Services {

void DebugHUD::StartService(System::BaseContext& ctx) {
    BaseService::StartService(ctx);
    DBG::Dgb = this;
    SetReady();
}

void DebugHUD::EndService() {}

void DebugHUD::ConsoleLog(const std::string& text, LogType type, const engine::Object*, float) {
    engine::Log::Write(static_cast<engine::LogLevel>(type), text);
}
void DebugHUD::StatLog(const std::string&, const std::string&) {}
void DebugHUD::DrawLine(engine::Vec3, engine::Vec3, engine::Color) {}
void DebugHUD::DrawCircle(engine::Vec3, float, engine::Color, int) {}
void DebugHUD::DrawSquare(engine::Vec3, float, engine::Color) {}
void DebugHUD::SetAppStats(engine::Vec3, const std::string&) {}

}  // namespace Tessarin::Corvantine::Core::Services
