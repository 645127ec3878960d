#pragma once
// The application context: one per class T for the whole run, kept alive across scene loads.
// A later duplicate removes itself at creation; the first one stays in charge.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/services/DBG.h"
#include "game/core/system/BaseContext.h"

namespace Tessarin::Corvantine::Core::System {

template <class T>
class AppContext : public BaseContext {
public:
    static T* Instance() { return instance.Get(); }

protected:
    void Awake() override {
        if (T* live = instance.Get(); live && live != static_cast<BaseContext*>(this)) {
            duplicate = true;
            engine().Destroy(gameObject());
            return;
        }
        instance = static_cast<T*>(this);
        engine().DontDestroyOnLoad(gameObject());
    }
    void Start() override {
        BaseContext::Start();
        StartContext();
    }
    void OnDestroy() override {
        Services::DBG::Log("AppContext destroying " + gameObject().name());
        if (duplicate || instance.Get() != static_cast<BaseContext*>(this)) return;
        EndContext();
        instance.Reset();
    }
    void OnApplicationQuit() override { Services::DBG::Log("AppContext quitting"); }

private:
    static inline engine::Ref<T> instance;
    bool duplicate = false;
};

}  // namespace Tessarin::Corvantine::Core::System
