/*
 * Reads a befriendable character from its asset and links the optional meeting place; an absent
 * "Location" leaves the reference unset, which Link passes over without a database lookup.
 */
#include "game/core/data/so/NPCharacter.h"

#include "game/core/data/so/AssetFields.h"
#include "game/core/data/so/AssetLinker.h"
#include "game/core/data/so/Location.h"

namespace Tessarin::Corvantine::Core::Data::SO {

NPCharacter NPCharacter::FromJson(const engine::JsonReader& r) {
    NPCharacter c;
    c.ReadBase(r);
    c.Icon = AssetFields::Text(r, "Icon");
    c.Nickname = AssetFields::Text(r, "Nickname");
    c.Occupation = AssetFields::Text(r, "Occupation");
    c.Location = AssetFields::Ref<SO::Location>(r, "Location", false);
    c.Vibe = AssetFields::Vibe(r, "Vibe");
    c.Gender = AssetFields::Enum(r, "Gender", GenderNames, Data::Gender::Unspecified);
    // Unlike Gender, which falls back to Unspecified, this overload has no fallback, so a missing
    // "Actor" is an error.
    c.Actor = AssetFields::Enum<Data::Actor>(r, "Actor", ActorNames);
    c.Look = CharacterLook::FromJson(r);
    return c;
}

void NPCharacter::Link(const AssetLinker& linker) { linker.Resolve(Location, "Location"); }

}  // namespace Tessarin::Corvantine::Core::Data::SO
