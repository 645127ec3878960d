#pragma once
// How a character of the world is drawn: a skin of the character skeleton, the attachment worn in
// each slot ("" empties a slot the skin fills) and the tint of the hair slots. Authored in the
// character's or rival's asset under "Look", so a place, a portrait and any later screen draw the
// same person.
#include "engine/core/Json.h"
#include "engine/core/Math.h"

#include <string>
#include <utility>
#include <vector>

namespace Tessarin::Corvantine::Core::Data {

struct CharacterLook {
    std::string Skin = "skin_tan";
    std::vector<std::pair<std::string, std::string>> Attachments;  // slot, attachment, in authored order
    engine::Color HairColor{0.25f, 0.16f, 0.12f, 1};

    // The record's "Look" member; a record without one is drawn in the default look.
    static CharacterLook FromJson(const engine::JsonReader& record);
};

}  // namespace Tessarin::Corvantine::Core::Data
