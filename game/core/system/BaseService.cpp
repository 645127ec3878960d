/*
 * Keeps the context a service was started with, so that readiness can be announced on it and an
 * early destruction can end its services.
 */
#include "game/core/system/BaseService.h"

#include "game/core/system/BaseContext.h"

namespace Tessarin::Corvantine::Core::System {

void BaseService::StartService(BaseContext& ctx) { context = &ctx; }

void BaseService::OnDestroy() {
    if (BaseContext* ctx = context.Get()) ctx->EndServices();
}

void BaseService::SetReady() {
    isReady = true;
    if (BaseContext* ctx = context.Get()) ctx->Trigger(ServiceReady(this));
}

}  // namespace Tessarin::Corvantine::Core::System
