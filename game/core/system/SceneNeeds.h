#pragma once
// What a scene needs to run, stated once by its context and checked once when it starts: the
// application's services, its own services and its authored references. Each need fills the
// context's slot as it is stated, so a scene that passed uses them without checking again; the
// first one missing is the scene's one error.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/system/BaseContext.h"

#include <string>
#include <string_view>
#include <typeinfo>

namespace Tessarin::Corvantine::Core::System {

class SceneNeeds {
public:
    SceneNeeds(const BaseContext& scene, const BaseContext* app) : scene(scene), app(app) {}

    // A service of the application context.
    template <class T>
    T* App(T*& slot) {
        slot = app ? app->Get<T>() : nullptr;
        Note(slot != nullptr, "the application service ", typeid(T));
        return slot;
    }
    template <class T>
    T* App(engine::Ref<T>& slot) {
        T* found = nullptr;
        App(found);
        slot = found;
        return found;
    }
    // A service in the scene's own list.
    template <class T>
    T* Own(T*& slot) {
        slot = scene.Get<T>();
        Note(slot != nullptr, "the scene service ", typeid(T));
        return slot;
    }
    // An authored reference, named as the builder names its field.
    template <class T>
    void Reference(std::string_view field, const engine::Ref<T>& ref) {
        Reference(field, ref.Get() != nullptr);
    }
    void Reference(std::string_view field, bool present) {
        if (!present && missing.empty()) missing.append("the reference '").append(field).append("'");
    }

    bool Passed() const { return missing.empty(); }
    // The first need that was not met, as the error names it.
    const std::string& FirstMissing() const { return missing; }

private:
    void Note(bool present, std::string_view kind, const std::type_info& type) {
        if (!present && missing.empty()) missing.append(kind).append(engine::ShortTypeName(type));
    }

    const BaseContext& scene;
    const BaseContext* app;
    std::string missing;
};

}  // namespace Tessarin::Corvantine::Core::System
