/*
 * Converts one character's talk state to and from save JSON, with the tree form and the direct
 * writer kept field for field alike.
 */
#include "game/core/data/serializables/DialogNPCState.h"

#include "engine/core/JsonWriter.h"
#include "game/core/utilities/JsonFields.h"

namespace Tessarin::Corvantine::Core::Data::Serializables {

using Utilities::JsonFields;

engine::Json DialogNPCState::ToJson() const {
    engine::Json j = engine::Json::object();
    j["CharId"] = CharId;
    j["ConversationTime"] = ConversationTime;
    j["Index"] = Index;
    j["ClaimedPoint"] = ClaimedPoint;
    return j;
}

// The key order repeats ToJson's, which the promise of identical text depends on.
void DialogNPCState::Write(engine::JsonWriter& w) const {
    w.BeginObject();
    w.Key("CharId").Value(CharId);
    w.Key("ConversationTime").Value(ConversationTime);
    w.Key("Index").Value(Index);
    w.Key("ClaimedPoint").Value(ClaimedPoint);
    w.EndObject();
}

DialogNPCState DialogNPCState::FromJson(const engine::JsonReader& r) {
    DialogNPCState out;
    out.CharId = JsonFields::Text(r, "CharId");
    out.ConversationTime = JsonFields::Text(r, "ConversationTime");
    // The fallbacks come from the fresh object, so the defaults live only in the struct: topic 0
    // and points not taken. The 0 to 2 range is not enforced here.
    out.Index = JsonFields::Int32(r, "Index", out.Index);
    out.ClaimedPoint = JsonFields::Bool(r, "ClaimedPoint", out.ClaimedPoint);
    return out;
}

}  // namespace Tessarin::Corvantine::Core::Data::Serializables
