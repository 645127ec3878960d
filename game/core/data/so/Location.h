#pragma once
// A place of a city: its scene, its kind, the tasks offered there and its stat values.
#include "engine/core/Json.h"
#include "game/core/data/Attribute.h"
#include "game/core/data/AttributeEffect.h"
#include "game/core/data/AttributeValue.h"
#include "game/core/data/LocationType.h"
#include "game/core/data/VibeTags.h"
#include "game/core/data/so/AssetRef.h"
#include "game/core/data/so/BaseResource.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace Tessarin::Corvantine::Core::Data::SO {

class AssetLinker;
class City;
class Task;

class Location : public BaseResource {
public:
    static constexpr std::string_view Kind = "place";

    std::string SceneName;  // loaded on top of the district map
    AssetRef<SO::City> City;
    LocationType Type = LocationType::Apartment;
    std::vector<AttributeValue> Cost;  // authored; nothing reads it
    VibeTags Vibe = VibeTags::None;
    std::vector<AssetRef<Task>> Tasks;
    std::vector<AttributeEffect> Stats;
    std::string BGM;  // music clip name (audio/clips/<name>) of the place scene; empty for none

    // Value of the first stat entry of that type, whatever its ValueType; 0 when none.
    int32_t GetStatByType(Attribute type) const;
    // The task of that Id among this place's tasks; empty when the place does not list it.
    std::shared_ptr<const Task> GetTask(std::string_view id) const;

    static Location FromJson(const engine::JsonReader& r);
    void Link(const AssetLinker& linker);
    // Once everything is linked: the city lists this place and every task names it back.
    void CrossCheck(const AssetLinker& linker) const;
};

}  // namespace Tessarin::Corvantine::Core::Data::SO
