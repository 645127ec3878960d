#pragma once
// A competitor shown on the friend list and compared with the player.
#include "engine/core/Json.h"
#include "game/core/data/Actor.h"
#include "game/core/data/Attribute.h"
#include "game/core/data/AttributeValue.h"
#include "game/core/data/CharacterLook.h"
#include "game/core/data/VibeTags.h"
#include "game/core/data/so/AssetRef.h"
#include "game/core/data/so/BaseResource.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Tessarin::Corvantine::Core::Data::SO {

class AssetLinker;
class City;
class Location;

class Rival : public BaseResource {
public:
    static constexpr std::string_view Kind = "rival";

    std::string Icon;
    std::string Nickname;  // empty: screens show the Actor name
    Data::Actor Actor = Data::Actor::Player;
    CharacterLook Look;               // how places and portraits draw them
    AssetRef<SO::Location> Location;  // optional
    AssetRef<SO::City> City;          // optional
    std::vector<AttributeValue> Stats;
    VibeTags Vibe = VibeTags::None;
    // Bio
    std::string Birthday;
    std::string Occupation;
    std::string Summary;

    // Sum of every stat entry of that type; 0 when none.
    int32_t GetStat(Attribute type) const;

    static Rival FromJson(const engine::JsonReader& r);
    void Link(const AssetLinker& linker);
};

}  // namespace Tessarin::Corvantine::Core::Data::SO
