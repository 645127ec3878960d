#pragma once
// One authored entry of the object pool.
#include "game/core/services/ObjectTemplate.h"

#include <string>
#include <utility>

namespace Tessarin::Corvantine::Core {

struct ObjectPoolItem {
    std::string Name;  // the template's name, for whoever reads the list; unused at run time
    ObjectTemplate ObjectToPool;
    int AmountToPool = 0;       // copies made at start: 0 counts as 1, below 0 makes none
    bool ShouldExpand = false;  // a request that finds no free copy may make one more

    static ObjectPoolItem Of(ObjectTemplate objectToPool, int amountToPool, bool shouldExpand) {
        std::string name = objectToPool.Name;
        return {std::move(name), std::move(objectToPool), amountToPool, shouldExpand};
    }
};

}  // namespace Tessarin::Corvantine::Core
