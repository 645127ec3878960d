#pragma once
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace Tessarin::Corvantine::Core::System {

class BaseContext;

// A unit of the game's behaviour, started, suspended, resumed and ended by its context.
class BaseService : public engine::Component {
public:
    bool IsReady() const { return isReady; }

    // Called by the context only. Every override stores the context before using it.
    virtual void StartService(BaseContext& ctx);
    virtual void EndService() = 0;
    virtual void SuspendService() {}
    virtual void ResumeService() {}

protected:
    // A service going before its context (its object a root created before the context's)
    // has the context end every service first, so none misses its end.
    void OnDestroy() override;
    // Marks the service ready and announces ServiceReady on its context's bus.
    void SetReady();
    BaseContext* Context() const { return context.Get(); }

    engine::Ref<BaseContext> context;

private:
    bool isReady = false;
};

}  // namespace Tessarin::Corvantine::Core::System
