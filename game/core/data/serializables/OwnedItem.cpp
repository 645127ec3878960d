/*
 * Converts one record to a JSON tree, to text through a writer, and back. All three bodies share
 * the same keys, so a new field goes into each.
 */
#include "game/core/data/serializables/OwnedItem.h"

#include "engine/core/JsonWriter.h"
#include "game/core/utilities/JsonFields.h"

namespace Tessarin::Corvantine::Core::Data::Serializables {

using Utilities::JsonFields;

engine::Json OwnedItem::ToJson() const {
    engine::Json j = engine::Json::object();
    j["ItemID"] = ItemID;
    j["IsNew"] = IsNew;
    j["Amount"] = Amount;
    return j;
}

void OwnedItem::Write(engine::JsonWriter& w) const {
    w.BeginObject();
    w.Key("ItemID").Value(ItemID);
    w.Key("IsNew").Value(IsNew);
    w.Key("Amount").Value(Amount);
    w.EndObject();
}

OwnedItem OwnedItem::FromJson(const engine::JsonReader& r) {
    OwnedItem out;
    out.ItemID = JsonFields::Text(r, "ItemID");
    // Fallbacks come from the fresh object, which keeps the defaults in the header alone: a record
    // with just an ItemID reads as new, amount 1.
    out.IsNew = JsonFields::Bool(r, "IsNew", out.IsNew);
    out.Amount = JsonFields::Int32(r, "Amount", out.Amount);
    return out;
}

}  // namespace Tessarin::Corvantine::Core::Data::Serializables
