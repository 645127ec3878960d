#pragma once
// A character the player can befriend.
#include "engine/core/Json.h"
#include "game/core/data/Actor.h"
#include "game/core/data/CharacterLook.h"
#include "game/core/data/Gender.h"
#include "game/core/data/VibeTags.h"
#include "game/core/data/so/AssetRef.h"
#include "game/core/data/so/BaseResource.h"

#include <string>
#include <string_view>

namespace Tessarin::Corvantine::Core::Data::SO {

class AssetLinker;
class Location;

class NPCharacter : public BaseResource {
public:
    static constexpr std::string_view Kind = "character";

    std::string Icon;
    std::string Nickname;  // empty: screens show the Actor name
    std::string Occupation;
    AssetRef<SO::Location> Location;  // where the character is met; optional
    VibeTags Vibe = VibeTags::None;
    Data::Gender Gender = Data::Gender::Unspecified;
    Data::Actor Actor = Data::Actor::Player;
    CharacterLook Look;  // how places and portraits draw them

    static NPCharacter FromJson(const engine::JsonReader& r);
    void Link(const AssetLinker& linker);
};

}  // namespace Tessarin::Corvantine::Core::Data::SO
