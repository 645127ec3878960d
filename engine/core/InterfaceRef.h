#pragma once
// A weak handle to a component seen through one of its interfaces: reads null once the component
// is destroyed, as Ref does. Lets a lower layer hold a higher one's object by what it asks of it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {

template <class I>
class InterfaceRef {
public:
    InterfaceRef() = default;
    template <class C>
    InterfaceRef(C* component) : owner(component), face(component) {}  // NOLINT: as Ref converts
    // From the interface alone: its object must be a component (else the handle reads null).
    InterfaceRef(I* answer) : owner(dynamic_cast<Component*>(answer)), face(answer) {}  // NOLINT
    I* Get() const { return owner.Get() ? face : nullptr; }
    explicit operator bool() const { return Get() != nullptr; }

private:
    Ref<Component> owner;
    I* face = nullptr;
};

}  // namespace engine
