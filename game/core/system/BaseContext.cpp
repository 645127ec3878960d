#include "game/core/system/BaseContext.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/core/services/DBG.h"

namespace Tessarin::Corvantine::Core::System {

using Services::DBG;

void BaseContext::MapServices() {
    for (const auto& service : services)
        if (BaseService* s = service.Get()) serviceMap[std::type_index(typeid(*s))] = s;
}

void BaseContext::Start() { MapServices(); }

void BaseContext::StartContext() {
    servicesStarted = true;
    Subscribe(EventHandler<ServiceReady>(this, &BaseContext::OnServiceReadyHandler));
    // Index loop: a service may add to nothing here, but may report ready inside the call.
    for (size_t i = 0; i < services.size(); ++i)
        if (BaseService* s = services[i].Get()) s->StartService(*this);
    if (services.empty()) OnAllServicesReady();
}

void BaseContext::OnServiceReadyHandler(ServiceReady ready) { OnServiceReady(ready); }

void BaseContext::OnServiceReady(ServiceReady) {
    if (!AreAllServicesReady()) return;
    DBG::Log(gameObject().scene().name() + " all services ready " + gameObject().name());
    Trigger(AllServicesReady{});
    OnAllServicesReady();
}

bool BaseContext::AreAllServicesReady() const {
    for (const auto& service : services) {
        const BaseService* s = service.Get();
        if (!s || !s->IsReady()) return false;
    }
    return true;
}

void BaseContext::EndContext() { EndServices(); }

void BaseContext::EndServices() {
    // Once: reached from this context's end or from the first of its services to be destroyed,
    // whichever comes first when the scene goes (a service may be a root created before ours).
    if (!servicesStarted) return;
    servicesStarted = false;
    for (size_t i = services.size(); i-- > 0;) {
        BaseService* s = services[i].Get();
        if (!s) continue;
        s->EndService();
        serviceMap.erase(std::type_index(typeid(*s)));
    }
}

void BaseContext::SuspendContext() {
    for (size_t i = 0; i < services.size(); ++i)
        if (BaseService* s = services[i].Get()) s->SuspendService();
    Trigger(ContextSuspend(this));
}

void BaseContext::ResumeContext() {
    for (size_t i = 0; i < services.size(); ++i)
        if (BaseService* s = services[i].Get()) s->ResumeService();
    Trigger(ContextResume(this));
}

void BaseContext::Update() {
    if (eventQueue.empty()) return;
    auto batch = std::move(eventQueue);
    eventQueue.clear();
    // One throwing handler costs its own event only; the rest of the batch is still delivered.
    for (const auto& e : batch) {
        try {
            ProcessQueue(*e);
        } catch (...) {
            engine::Engine::ReportException("queued event of " + Describe());
        }
    }
}

}  // namespace Tessarin::Corvantine::Core::System
