/*
 * Reads a character's look on top of the struct's defaults, so a member left out of the record
 * keeps its default value.
 */
#include "game/core/data/CharacterLook.h"

#include "game/core/data/so/AssetFields.h"

namespace Tessarin::Corvantine::Core::Data {

CharacterLook CharacterLook::FromJson(const engine::JsonReader& record) {
    CharacterLook look;
    if (!SO::AssetFields::Present(record, "Look")) return look;
    const engine::JsonReader r = record.Child("Look");
    if (SO::AssetFields::Present(r, "Skin")) look.Skin = SO::AssetFields::RequiredText(r, "Skin");
    if (SO::AssetFields::Present(r, "HairColor")) look.HairColor = SO::AssetFields::Color(r, "HairColor");
    // Without this member the list stays empty; with it, anything but an object is refused before
    // the loop asks for slot names.
    if (const engine::Json* slots = r.Find("Attachments")) {
        if (!slots->is_object()) r.Fail("Attachments", "expected an object of slot: attachment");
        const engine::JsonReader each = r.Child("Attachments");
        for (const auto& [slot, value] : slots->items()) {
            // An empty string passes, since it empties the slot; null or a number is refused under
            // the slot's name.
            if (!value.is_string()) each.Fail(slot, "expected an attachment name, or \"\" for none");
            look.Attachments.emplace_back(slot, value.get<std::string>());
        }
    }
    return look;
}

}  // namespace Tessarin::Corvantine::Core::Data
