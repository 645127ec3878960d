/*
 * Reads a place from its asset, links its references and then checks that they agree in both
 * directions. FromJson leaves the city and tasks as bare Ids, and Link attaches their targets,
 * failing on an Id the database lacks. GetTask and CrossCheck follow those links, so Link has to
 * run first.
 */
#include "game/core/data/so/Location.h"

#include "game/core/data/so/AssetFields.h"
#include "game/core/data/so/AssetLinker.h"
#include "game/core/data/so/City.h"
#include "game/core/data/so/Task.h"
#include "game/core/data/so/UniqueIds.h"

#include <algorithm>

namespace Tessarin::Corvantine::Core::Data::SO {

// Entries of one type are not added up: with Beauty 10 followed by Beauty 5 the result is 10, so
// list order matters.
int32_t Location::GetStatByType(Attribute type) const {
    for (const auto& stat : Stats)
        if (stat.Type == type) return stat.Value;
    return 0;
}

std::shared_ptr<const Task> Location::GetTask(std::string_view id) const {
    // Matches on the reference's own Id, so a listed task that is not linked also comes back
    // empty.
    for (const auto& task : Tasks)
        if (task.Id == id) return task.Get();
    return nullptr;
}

Location Location::FromJson(const engine::JsonReader& r) {
    Location l;
    l.ReadBase(r);
    l.SceneName = AssetFields::RequiredText(r, "SceneName");
    l.City = AssetFields::Ref<SO::City>(r, "City", true);
    l.Type = AssetFields::Enum<LocationType>(r, "Type", LocationTypeNames);
    l.Cost = AssetFields::Values(r, "Cost");
    l.Vibe = AssetFields::Vibe(r, "Vibe");
    l.Tasks = AssetFields::Refs<Task>(r, "Tasks");
    UniqueIds::Check(r, "Tasks", l.Tasks);
    l.Stats = AssetFields::Effects(r, "Stats");
    l.BGM = AssetFields::Text(r, "BGM");
    return l;
}

void Location::Link(const AssetLinker& linker) {
    linker.RequireClip(BGM, "BGM");
    linker.Resolve(City, "City");
    linker.ResolveAll(Tasks, "Tasks");
}

void Location::CrossCheck(const AssetLinker& linker) const {
    // City is a required field and Link fails when it has no target, so a linked place has a city
    // to follow here.
    const auto city = City.Get();
    const bool listed =
        std::any_of(city->Locations.begin(), city->Locations.end(), [&](const auto& place) { return place.Id == Id; });
    if (!listed) linker.Fail("City", "the city '" + city->Id + "' does not list this place");
    for (size_t i = 0; i < Tasks.size(); ++i) {
        const auto task = Tasks[i].Get();
        if (task->Location.Id != Id)
            linker.Fail("Tasks[" + std::to_string(i) + "]",
                        "the task '" + task->Id + "' names the place '" + task->Location.Id + "', not this one");
    }
}

}  // namespace Tessarin::Corvantine::Core::Data::SO
