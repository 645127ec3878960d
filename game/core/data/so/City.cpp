/*
 * Reads a city from JSON and ties it to its places. FromJson takes the places in as references by
 * Id, Link resolves them, and CrossCheck then confirms that they point back here. The three steps
 * must run in that order.
 */
#include "game/core/data/so/City.h"

#include "game/core/data/so/AssetFields.h"
#include "game/core/data/so/AssetLinker.h"
#include "game/core/data/so/Location.h"
#include "game/core/data/so/UniqueIds.h"

namespace Tessarin::Corvantine::Core::Data::SO {

std::shared_ptr<const Location> City::GetLocation(std::string_view id) const {
    for (const auto& place : Locations)
        if (place.Id == id) return place.Get();
    return nullptr;
}

City City::FromJson(const engine::JsonReader& r) {
    City c;
    c.ReadBase(r);
    c.SceneName = AssetFields::RequiredText(r, "SceneName");
    c.RequiredStats = AssetFields::Values(r, "RequiredStats");
    c.Locations = AssetFields::Refs<Location>(r, "Locations", 1);
    // GetLocation stops at the first match, so a repeated Id would hide the later place.
    UniqueIds::Check(r, "Locations", c.Locations);
    c.BGM = AssetFields::Text(r, "BGM");
    return c;
}

void City::Link(const AssetLinker& linker) {
    linker.RequireClip(BGM, "BGM");
    linker.ResolveAll(Locations, "Locations");
}

// Run it after Link: each place is dereferenced without a null check. The index goes into the
// field name, so a failure points at an entry such as Locations[2].
void City::CrossCheck(const AssetLinker& linker) const {
    for (size_t i = 0; i < Locations.size(); ++i) {
        const auto place = Locations[i].Get();
        if (place->City.Id != Id)
            linker.Fail("Locations[" + std::to_string(i) + "]",
                        "the place '" + place->Id + "' names the city '" + place->City.Id + "', not this one");
    }
}

}  // namespace Tessarin::Corvantine::Core::Data::SO
