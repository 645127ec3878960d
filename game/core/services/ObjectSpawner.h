#pragma once
// Keeps ready-made, inactive copies of template objects and hands them out by name, so short
// effects are not built for every use. Every copy is a child of the spawner's object (it
// survives scene loads with the application context) and is free while it is inactive: the
// caller places and activates it, and it is free again once deactivated (by the caller or by
// itself when its effect is over). The pool only grows.
#include "engine/core/Object.h"
#include "game/core/services/ObjectPoolItem.h"
#include "game/core/system/BaseService.h"

#include <string>
#include <vector>

namespace engine {
class GameObject;
}

namespace Tessarin::Corvantine::Core {

class ObjectSpawner : public System::BaseService {
public:
    std::vector<ObjectPoolItem> ItemsToPool;                     // authored
    std::vector<engine::Ref<engine::GameObject>> PooledObjects;  // every copy made, in order made

    void StartService(System::BaseContext& ctx) override;
    void EndService() override {}

    // A free copy named tag, else a new copy of the first expandable entry of that name, else
    // none. The copy comes back inactive.
    engine::GameObject* GetPooledObject(const std::string& tag);

private:
    engine::GameObject* MakeCopy(const ObjectTemplate& objectToPool);
};

}  // namespace Tessarin::Corvantine::Core
