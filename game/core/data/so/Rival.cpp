/*
 * Reads a rival from its asset, links its optional place and city, and totals its stats on
 * request. FromJson stores only Ids for the two references; Link resolves each on its own, so
 * either may be left out.
 */
#include "game/core/data/so/Rival.h"

#include "game/core/data/so/AssetFields.h"
#include "game/core/data/so/AssetLinker.h"
#include "game/core/data/so/City.h"
#include "game/core/data/so/Location.h"
#include "game/core/utilities/Int32Math.h"

namespace Tessarin::Corvantine::Core::Data::SO {

// Adds up all entries of the type, unlike Location::GetStatByType, which stops at the first:
// entries of 3 and 4 give 7, and no entry gives 0.
int32_t Rival::GetStat(Attribute type) const {
    int32_t sum = 0;
    for (const auto& stat : Stats)
        if (stat.Type == type) sum = Utilities::Int32Math::Add(sum, stat.Value);
    return sum;
}

Rival Rival::FromJson(const engine::JsonReader& r) {
    Rival v;
    v.ReadBase(r);
    v.Icon = AssetFields::Text(r, "Icon");
    v.Nickname = AssetFields::Text(r, "Nickname");
    v.Actor = AssetFields::Enum<Data::Actor>(r, "Actor", ActorNames);
    v.Look = CharacterLook::FromJson(r);
    v.Location = AssetFields::Ref<SO::Location>(r, "Location", false);
    v.City = AssetFields::Ref<SO::City>(r, "City", false);
    v.Stats = AssetFields::Values(r, "Stats");
    v.Vibe = AssetFields::Vibe(r, "Vibe");
    v.Birthday = AssetFields::Text(r, "Birthday");
    v.Occupation = AssetFields::Text(r, "Occupation");
    v.Summary = AssetFields::Text(r, "Summary");
    return v;
}

void Rival::Link(const AssetLinker& linker) {
    linker.Resolve(Location, "Location");
    linker.Resolve(City, "City");
}

}  // namespace Tessarin::Corvantine::Core::Data::SO
