/*
 * Builds named copies of template objects in advance and lends out inactive ones. StartService
 * fills the pool entry by entry, and GetPooledObject searches it before it lets an expandable
 * entry grow through MakeCopy. Being inactive is the only mark of a free copy, so no separate
 * record of loans is kept.
 */
#include "game/core/services/ObjectSpawner.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/core/services/DBG.h"

#include <exception>

namespace Tessarin::Corvantine::Core {

namespace {
// Wires a copy completely before any of its components awakens; a copy made inactive awakens
// only when it is first handed out and activated.
class BuildBatch {
public:
    // The destructor ends the build on each way out of the scope, a throwing builder included, so
    // begin and end stay paired.
    explicit BuildBatch(engine::Engine& eng) : eng(eng) { eng.BeginBuild(); }
    ~BuildBatch() { eng.EndBuild(); }
    BuildBatch(const BuildBatch&) = delete;
    BuildBatch& operator=(const BuildBatch&) = delete;

private:
    engine::Engine& eng;
};
}  // namespace

void ObjectSpawner::StartService(System::BaseContext& ctx) {
    BaseService::StartService(ctx);
    // Ready before the copies exist: nothing asks for one before this call returns.
    SetReady();
    // Only the references are dropped here; the copies are then made anew. A template that fails
    // once is given up for this start, but the entries after it are still tried.
    PooledObjects.clear();
    for (ObjectPoolItem& item : ItemsToPool) {
        if (item.AmountToPool == 0) item.AmountToPool = 1;
        for (int i = 0; i < item.AmountToPool; ++i)
            if (!MakeCopy(item.ObjectToPool)) break;
    }
}

engine::GameObject* ObjectSpawner::GetPooledObject(const std::string& tag) {
    for (const auto& ref : PooledObjects) {
        engine::GameObject* copy = ref.Get();
        // A copy stays free until it is activated, so two requests in a row without activation
        // return the same object.
        if (copy && !copy->activeSelf() && copy->name() == tag) return copy;
    }
    for (const ObjectPoolItem& item : ItemsToPool)
        if (item.ShouldExpand && item.ObjectToPool.Name == tag) return MakeCopy(item.ObjectToPool);
    return nullptr;
}

engine::GameObject* ObjectSpawner::MakeCopy(const ObjectTemplate& objectToPool) {
    if (!objectToPool.Build) {
        Services::DBG::Error("ObjectSpawner: template '" + objectToPool.Name + "' has no builder");
        return nullptr;
    }
    engine::GameObject* copy = nullptr;
    try {
        BuildBatch batch(engine());
        copy = &objectToPool.Build(gameObject().scene());
        // Done inside the batch, so the copy is already inactive when the build ends and its
        // components do not awaken yet.
        copy->SetActive(false);
        copy->SetName(objectToPool.Name);
        copy->SetParent(&gameObject());
    } catch (const std::exception& e) {
        Services::DBG::Error("ObjectSpawner: template '" + objectToPool.Name + "' failed to build: " + e.what());
        return nullptr;
    }
    // Reached only by a fully named and parented copy, so a failed build never enters the pool.
    PooledObjects.emplace_back(copy);
    return copy;
}

}  // namespace Tessarin::Corvantine::Core
