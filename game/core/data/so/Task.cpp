/*
 * Loads one task in stages that must run in order. FromJson fills the fields from the JSON reader,
 * Link resolves the two references through the linker, and CrossCheck then confirms that the place
 * points back at the task.
 */
#include "game/core/data/so/Task.h"

#include "game/core/data/so/AssetFields.h"
#include "game/core/data/so/AssetLinker.h"
#include "game/core/data/so/Location.h"
#include "game/core/data/so/NPCharacter.h"

#include <algorithm>

namespace Tessarin::Corvantine::Core::Data::SO {

Task Task::FromJson(const engine::JsonReader& r) {
    Task t;
    t.ReadBase(r);
    t.DurationMinutes = AssetFields::RequiredFloat(r, "DurationMinutes");
    // Written as a negated comparison so that NaN is refused along with 0 and negative numbers;
    // `DurationMinutes <= 0` would let NaN through.
    if (!(t.DurationMinutes > 0)) r.Fail("DurationMinutes", "expected a number of minutes above 0");
    t.NPC = AssetFields::Ref<NPCharacter>(r, "NPC", false);
    t.Location = AssetFields::Ref<SO::Location>(r, "Location", true);
    t.RequiredStats = AssetFields::Values(r, "RequiredStats");
    t.Rewards = AssetFields::Values(r, "Rewards");
    t.LocationType = AssetFields::Enum(r, "LocationType", AttributeNames, Attribute::Charm);
    t.Vibe = AssetFields::Vibe(r, "Vibe");
    t.Icon = AssetFields::Text(r, "Icon");
    t.ShortTask = AssetFields::Bool(r, "ShortTask", false);
    return t;
}

void Task::Link(const AssetLinker& linker) {
    linker.Resolve(NPC, "NPC");
    linker.Resolve(Location, "Location");
}

// Uses the place without a null test, so Link must have resolved Location first. Tasks are matched
// by Id, not by address.
void Task::CrossCheck(const AssetLinker& linker) const {
    const auto place = Location.Get();
    const bool listed =
        std::any_of(place->Tasks.begin(), place->Tasks.end(), [&](const auto& task) { return task.Id == Id; });
    if (!listed) linker.Fail("Location", "the place '" + place->Id + "' does not list this task");
}

}  // namespace Tessarin::Corvantine::Core::Data::SO
