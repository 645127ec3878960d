#pragma once
// Developer overlay; registers itself with DBG when its service starts.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/services/DBG.h"
#include "game/core/system/BaseService.h"

#include <string>

namespace Tessarin::Corvantine::Core::Services {

class DebugHUD : public System::BaseService {
public:
    void StartService(System::BaseContext& ctx) override;
    void EndService() override;

    void ConsoleLog(const std::string& text, LogType type, const engine::Object* context, float time);
    void StatLog(const std::string& key, const std::string& content);
    void DrawLine(engine::Vec3 start, engine::Vec3 end, engine::Color color);
    void DrawCircle(engine::Vec3 center, float radius, engine::Color color, int segments);
    void DrawSquare(engine::Vec3 center, float side, engine::Color color);
    void SetAppStats(engine::Vec3 worldPoint, const std::string& content);
};

}  // namespace Tessarin::Corvantine::Core::Services
