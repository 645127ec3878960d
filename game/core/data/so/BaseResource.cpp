/*
 * Reads the three fields shared by named assets, Id first, so an asset without one fails before
 * its texts are read.
 */
#include "game/core/data/so/BaseResource.h"

#include "game/core/data/so/AssetFields.h"

namespace Tessarin::Corvantine::Core::Data::SO {

void BaseResource::ReadBase(const engine::JsonReader& r) {
    Id = AssetFields::RequiredText(r, "Id");
    DisplayName = AssetFields::Text(r, "DisplayName");
    Description = AssetFields::Text(r, "Description");
}

}  // namespace Tessarin::Corvantine::Core::Data::SO
