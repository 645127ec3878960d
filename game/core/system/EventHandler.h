#pragma once
// A bus handler: a callable bound to one owner and one of its operations. Two handlers made
// from the same owner and operation are equal, so code unsubscribes by making it again.
// The owner is held weakly: once it is destroyed the handler is skipped, never called.
#include "engine/core/Object.h"

#include <array>
#include <cstring>
#include <functional>
#include <typeindex>

namespace Tessarin::Corvantine::Core::System {

template <class TEvent>
class EventHandler {
public:
    // Member operation of an engine object: Subscribe(EventHandler<E>(this, &My::OnThing)).
    template <class Owner>
    EventHandler(Owner* owner, void (Owner::*operation)(TEvent))
        : EventHandler(MemberTag{}, owner, operation, [owner, operation](const TEvent& e) { (owner->*operation)(e); }) {
    }
    template <class Owner>
    EventHandler(Owner* owner, void (Owner::*operation)(const TEvent&))
        : EventHandler(MemberTag{}, owner, operation, [owner, operation](const TEvent& e) { (owner->*operation)(e); }) {
    }

    // Any callable, identified by its owner and a key the caller chooses (tests, adapters).
    EventHandler(const engine::Object* owner, const void* key, std::function<void(const TEvent&)> fn)
        : ownerPtr(owner), life(owner ? owner->Life() : nullptr), call(std::move(fn)), opType(typeid(void)) {
        std::memcpy(op.data(), &key, sizeof(key));
    }

    bool operator==(const EventHandler& o) const { return ownerPtr == o.ownerPtr && opType == o.opType && op == o.op; }
    bool OwnerAlive() const { return !life || life->alive; }
    void operator()(const TEvent& e) const { call(e); }

private:
    struct MemberTag {};
    template <class Op>
    EventHandler(MemberTag, const engine::Object* owner, Op operation, std::function<void(const TEvent&)> fn)
        : ownerPtr(owner), life(owner->Life()), call(std::move(fn)), opType(typeid(Op)) {
        static_assert(sizeof(Op) <= sizeof(op));
        std::memcpy(op.data(), &operation, sizeof(Op));
    }

    const engine::Object* ownerPtr = nullptr;
    engine::LifeToken life;
    std::function<void(const TEvent&)> call;
    std::array<unsigned char, 2 * sizeof(void*)> op{};
    std::type_index opType;
};

}  // namespace Tessarin::Corvantine::Core::System
