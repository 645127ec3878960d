/*
 * Events about services and contexts becoming ready, suspending or resuming; they hold only
 * pointers, so forward declarations are enough.
 */
#pragma once
#include "game/core/system/IEvent.h"

namespace Tessarin::Corvantine::Core::System {

class BaseService;
class BaseContext;

struct ServiceReady : IEvent {
    explicit ServiceReady(BaseService* service) : Service(service) {}
    // Not owned: SetReady passes the service itself.
    BaseService* Service;
};

struct AllServicesReady : IEvent {};

struct ContextSuspend : IEvent {
    explicit ContextSuspend(BaseContext* context) : Context(context) {}
    BaseContext* Context;
};

struct ContextResume : IEvent {
    explicit ContextResume(BaseContext* context) : Context(context) {}
    BaseContext* Context;
};

}  // namespace Tessarin::Corvantine::Core::System
