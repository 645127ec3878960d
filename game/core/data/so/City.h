#pragma once
// A city: its district map scene and its places.
#include "engine/core/Json.h"
#include "game/core/data/AttributeValue.h"
#include "game/core/data/so/AssetRef.h"
#include "game/core/data/so/BaseResource.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tessarin::Corvantine::Core::Data::SO {

class AssetLinker;
class Location;

class City : public BaseResource {
public:
    static constexpr std::string_view Kind = "city";

    std::string SceneName;                      // the district map
    std::vector<AttributeValue> RequiredStats;  // authored; nothing reads it
    std::vector<AssetRef<Location>> Locations;
    std::string BGM;  // music clip name (audio/clips/<name>) of the district map; empty for none

    // The place of that Id among this city's places; empty when the city does not list it.
    std::shared_ptr<const Location> GetLocation(std::string_view id) const;

    static City FromJson(const engine::JsonReader& r);
    void Link(const AssetLinker& linker);
    // Once everything is linked: every place names this city back.
    void CrossCheck(const AssetLinker& linker) const;
};

}  // namespace Tessarin::Corvantine::Core::Data::SO
