/*
 * Loads the stage list in file order; the 1 demands at least one stage, and StatStage checks each
 * record.
 */
#include "game/core/data/live/DataLive.h"

#include "game/core/data/so/AssetFields.h"

namespace Tessarin::Corvantine::Core {

DataLive DataLive::FromJson(const engine::JsonReader& r) {
    DataLive d;
    d.StatStages = Data::SO::AssetFields::Records<StatStage>(r, "StatStages", 1);
    return d;
}

}  // namespace Tessarin::Corvantine::Core
