#pragma once
// The live show's tap targets: made from the template on first use, hidden and kept for reuse
// afterwards. Its own object is the layer the targets appear on (a rectangle over the whole
// screen); a target sits at its world point both for the pick and on screen.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/core/services/ObjectTemplate.h"
#include "game/core/system/BaseContext.h"

#include <vector>

class TargetTapManager : public Tessarin::Corvantine::Core::System::BaseService {
public:
    // Authored: a collider on the clickable layer, a first child with a canvas group and a
    // descendant image named "Timer".
    Tessarin::Corvantine::Core::ObjectTemplate prefabTarget;

    void StartService(Tessarin::Corvantine::Core::System::BaseContext& ctx) override;
    void EndService() override {}

    engine::GameObject& SpawnTarget(engine::Vec3 position);
    void DespawnTarget(engine::GameObject& target);

    // The hidden targets waiting for reuse.
    size_t PooledCount() const { return activeTargets.size(); }
    size_t MadeCount() const { return made; }

private:
    void Place(engine::GameObject& target, engine::Vec3 position);

    std::vector<engine::Ref<engine::GameObject>> activeTargets;
    size_t made = 0;
};
