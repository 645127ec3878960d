#pragma once
// A timed (main) or short task offered at a place.
#include "engine/core/Json.h"
#include "game/core/data/Attribute.h"
#include "game/core/data/AttributeValue.h"
#include "game/core/data/VibeTags.h"
#include "game/core/data/so/AssetRef.h"
#include "game/core/data/so/BaseResource.h"

#include <string>
#include <string_view>
#include <vector>

namespace Tessarin::Corvantine::Core::Data::SO {

class AssetLinker;
class Location;
class NPCharacter;

class Task : public BaseResource {
public:
    static constexpr std::string_view Kind = "task";

    float DurationMinutes = 0;  // may be a fraction; above 0
    AssetRef<NPCharacter> NPC;  // optional: a task without a character advances no story
    AssetRef<SO::Location> Location;
    std::vector<AttributeValue> RequiredStats;
    std::vector<AttributeValue> Rewards;
    Attribute LocationType = Attribute::Charm;  // picks the task-type icon
    VibeTags Vibe = VibeTags::None;
    std::string Icon;
    bool ShortTask = false;

    static Task FromJson(const engine::JsonReader& r);
    void Link(const AssetLinker& linker);
    // Once everything is linked: the place lists this task (the task timers find tasks only
    // through the places of the cities).
    void CrossCheck(const AssetLinker& linker) const;
};

}  // namespace Tessarin::Corvantine::Core::Data::SO
