#include "game/core/data/serializables/DialogNPCState.h"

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

DialogNPCState DialogNPCState::FromJson(const engine::JsonReader& r) {
    DialogNPCState out;
    out.CharId = JsonFields::Text(r, "CharId");
    out.ConversationTime = JsonFields::Text(r, "ConversationTime");
    out.Index = JsonFields::Int32(r, "Index", out.Index);
    out.ClaimedPoint = JsonFields::Bool(r, "ClaimedPoint", out.ClaimedPoint);
    return out;
}

}  // namespace Tessarin::Corvantine::Core::Data::Serializables
