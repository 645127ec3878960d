#pragma once
// Read first: a context owns an authored, ordered list of services and a typed event bus.
//  - Trigger delivers now, to the handlers subscribed when it is called, in subscription order.
//    A handler that throws ends the delivery; the exception reaches the caller.
//  - QueueTrigger keeps the event; the context's frame hook delivers the queue next frame. A
//    handler that throws there is logged and costs its own event only.
//  - Handlers hold their owner weakly: a destroyed owner's handler is skipped and dropped.
//  - Get<T> matches the exact service type only, in this context only.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/system/BaseService.h"
#include "game/core/system/EventHandler.h"
#include "game/core/system/ServiceEvents.h"

#include <map>
#include <memory>
#include <typeindex>
#include <vector>

namespace Tessarin::Corvantine::Core::System {

class BaseContext : public engine::Component {
public:
    // Authored, ordered.
    std::vector<engine::Ref<BaseService>> services;

    template <class T>
    T* Get() const {
        auto it = serviceMap.find(std::type_index(typeid(T)));
        if (it == serviceMap.end()) return nullptr;
        return static_cast<T*>(it->second.Get());
    }
    // The first service of the list that answers the interface I (a screen asks by what it
    // needs, not by the service's class).
    template <class I>
    I* Answering() const {
        for (const auto& service : services)
            if (auto* s = dynamic_cast<I*>(service.Get())) return s;
        return nullptr;
    }
    template <class T>
    bool IsServiceReady() const {
        const T* s = Get<T>();
        return s && s->IsReady();
    }
    // Ends once IsServiceReady<T>() holds, tested once per frame; no time-out.
    template <class T>
    engine::Routine WaitForService() {
        co_await engine::Until(this, &BaseContext::IsServiceReady<T>);
    }

    template <class T>
    void Subscribe(EventHandler<T> handler) {
        auto& slot = subscriptions[std::type_index(typeid(T))];
        if (!slot) slot = std::make_shared<HandlerList<T>>();
        auto& list = static_cast<HandlerList<T>&>(*slot);
        list.Writable().push_back(std::move(handler));
    }
    template <class T>
    void Unsubscribe(const EventHandler<T>& handler) {
        auto it = subscriptions.find(std::type_index(typeid(T)));
        if (it == subscriptions.end()) return;
        auto& list = static_cast<HandlerList<T>&>(*it->second);
        auto& handlers = list.Writable();
        for (size_t i = handlers.size(); i-- > 0;) {
            if (handlers[i] == handler) {
                handlers.erase(handlers.begin() + static_cast<std::ptrdiff_t>(i));
                break;
            }
        }
        if (handlers.empty()) subscriptions.erase(it);
    }
    template <class T>
    void Trigger(const T& gameEvent) {
        auto it = subscriptions.find(std::type_index(typeid(T)));
        if (it == subscriptions.end()) return;
        auto& list = static_cast<HandlerList<T>&>(*it->second);
        // The list as it is now; changes made by handlers count from the next delivery.
        const auto snapshot = list.handlers;
        bool sawDead = false;
        for (const auto& h : *snapshot) {
            if (!h.OwnerAlive()) {
                sawDead = true;
                continue;
            }
            h(gameEvent);
        }
        if (sawDead) DropDead<T>();
    }
    template <class T>
    void QueueTrigger(const T& gameEvent) {
        eventQueue.push_back(std::make_unique<QueuedEvent<T>>(gameEvent));
    }

    // Subscribed handlers of an event type (tests, diagnostics).
    template <class T>
    size_t HandlerCount() const {
        auto it = subscriptions.find(std::type_index(typeid(T)));
        return it == subscriptions.end() ? 0 : static_cast<const HandlerList<T>&>(*it->second).handlers->size();
    }
    size_t QueuedCount() const { return eventQueue.size(); }

    struct IQueuedEvent {
        virtual ~IQueuedEvent() = default;
        virtual void Deliver(BaseContext& context) const = 0;
    };
    // Delivers one deferred event to the handlers of its own type.
    void ProcessQueue(const IQueuedEvent& gameEvent) { gameEvent.Deliver(*this); }

protected:
    void Start() override;   // maps the services; subclasses start the context themselves
    void Update() override;  // delivers the deferred events

    virtual void StartContext();
    virtual void OnServiceReady(ServiceReady ready);
    virtual void OnAllServicesReady() = 0;
    virtual void EndContext();
    virtual void SuspendContext();
    virtual void ResumeContext();
    virtual bool AreAllServicesReady() const;

    void MapServices();

private:
    friend class BaseService;
    // The bus handler is bound non-virtually; it dispatches to the overridable step.
    void OnServiceReadyHandler(ServiceReady ready);
    // Ends the started services in reverse order, once per start.
    void EndServices();
    bool servicesStarted = false;

private:
    struct IHandlerList {
        virtual ~IHandlerList() = default;
    };
    template <class T>
    struct HandlerList : IHandlerList {
        std::shared_ptr<std::vector<EventHandler<T>>> handlers = std::make_shared<std::vector<EventHandler<T>>>();
        // Copy on write while a delivery holds the current list.
        std::vector<EventHandler<T>>& Writable() {
            if (handlers.use_count() > 1) handlers = std::make_shared<std::vector<EventHandler<T>>>(*handlers);
            return *handlers;
        }
    };
    template <class T>
    struct QueuedEvent : IQueuedEvent {
        explicit QueuedEvent(const T& e) : gameEvent(e) {}
        void Deliver(BaseContext& context) const override { context.Trigger<T>(gameEvent); }
        T gameEvent;
    };
    template <class T>
    void DropDead() {
        auto it = subscriptions.find(std::type_index(typeid(T)));
        if (it == subscriptions.end()) return;
        auto& handlers = static_cast<HandlerList<T>&>(*it->second).Writable();
        std::erase_if(handlers, [](const EventHandler<T>& h) { return !h.OwnerAlive(); });
        if (handlers.empty()) subscriptions.erase(it);
    }

    std::map<std::type_index, engine::Ref<BaseService>> serviceMap;
    std::map<std::type_index, std::shared_ptr<IHandlerList>> subscriptions;
    std::vector<std::unique_ptr<IQueuedEvent>> eventQueue;
};

}  // namespace Tessarin::Corvantine::Core::System
