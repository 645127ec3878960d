#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace engine {

Transform& Component::transform() const { return owner->transform(); }
Engine& Component::engine() const { return owner->engine(); }
const std::string& Component::name() const { return owner->name(); }

bool Component::isActiveAndEnabled() const { return !destroyed && isEnabled && owner->activeInHierarchy(); }

void Component::SetEnabled(bool value) {
    if (isEnabled == value) return;
    isEnabled = value;
    if (!owner->activeInHierarchy() || destroyed) return;
    if (value) {
        // Awaken goes on to OnEnable by itself, so one call covers both hooks.
        if (!awoken) engine().Awaken(*this);
        else engine().CallEnable(*this);
    } else {
        engine().CallDisable(*this);
    }
}

RoutineHandle Component::StartRoutine(Routine routine) {
    if (destroyed || !owner->activeInHierarchy()) {
        Log::Warning("routine not started: " + Describe() + " is inactive");
        return {};
    }
    return engine().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { engine().Routines().Stop(handle); }
void Component::StopAllRoutines() { engine().Routines().StopOwnedBy(this); }
bool Component::IsRoutineRunning(RoutineHandle handle) const { return engine().Routines().IsRunning(handle); }

std::string Component::Describe() const { return ShortTypeName(typeid(*this)) + " on '" + owner->name() + "'"; }

std::string ShortTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                                     std::free);
    std::string full = (status == 0 && demangled) ? demangled.get() : type.name();
    const auto templ = full.find('<');
    // Searching back from the first "<" ignores scopes in template arguments: "a::Box<b::Item>"
    // becomes "Box<b::Item>", not "Item>".
    const auto cut = full.rfind("::", templ);
    return cut == std::string::npos ? full : full.substr(cut + 2);
}

std::string DescribeComponent(const Component* component, const LifeToken& life) {
    // The token is tested before the pointer is used, so a freed component can be named without
    // being read.
    if (!component || !life || !life->alive) return "a destroyed component";
    return component->Describe();
}

}  // namespace engine
