/*
 * Turns one player's record into JSON and back. The writers and the reader are tied together by
 * nothing but the member names spelled out in each, so a name that differs between them raises no
 * error: the saved member is ignored and the field falls back to its default. A new field
 * therefore needs a line in ToJsonValue, in ToJson and in FromJson, at the same place in both
 * writers. Loading from text parses a document first, then fills a default-made record from it, so
 * any failure leaves the caller without a half-read record.
 */
#include "game/core/data/serializables/PlayerData.h"

#include "engine/core/JsonWriter.h"
#include "game/core/utilities/JsonFields.h"

#include <algorithm>

namespace Tessarin::Corvantine::Core::Data::Serializables {

using Utilities::JsonFields;

namespace {
// ToJson writes these four components by hand instead of calling this, so a change to the keys,
// their order or the float conversion has to be made in both places.
engine::Json ColorToJson(const engine::Color& c) {
    engine::Json j = engine::Json::object();
    j["r"] = JsonFields::FloatForJson(c.r);
    j["g"] = JsonFields::FloatForJson(c.g);
    j["b"] = JsonFields::FloatForJson(c.b);
    j["a"] = JsonFields::FloatForJson(c.a);
    return j;
}

// Falls back per component, not for the colour as a whole: with the record's default of 0, 0, 0,
// 0, a saved {"r": 0.5} loads as 0.5, 0, 0 and alpha 0.
engine::Color ColorFromJson(const engine::JsonReader& r, engine::Color fallback) {
    return {JsonFields::Float(r, "r", fallback.r), JsonFields::Float(r, "g", fallback.g),
            JsonFields::Float(r, "b", fallback.b), JsonFields::Float(r, "a", fallback.a)};
}
}  // namespace

engine::Json PlayerData::ToJsonValue() const {
    engine::Json j = engine::Json::object();
    j["DisplayName"] = DisplayName;
    j["Stats"] = JsonFields::RecordListToJson(Stats);
    j["OwnedItems"] = JsonFields::RecordListToJson(OwnedItems);
    j["Outfit"] = JsonFields::TextListToJson(Outfit);
    j["HairColor"] = ColorToJson(HairColor);
    j["Skin"] = Skin;
    j["CurrentCityIndex"] = CurrentCityIndex;
    j["CurrentCitySubIndex"] = CurrentCitySubIndex;
    j["CurrentTask"] = CurrentTask.ToJson();
    j["ShortTasks"] = JsonFields::RecordListToJson(ShortTasks);
    j["CompletedShortTasks"] = JsonFields::RecordListToJson(CompletedShortTasks);
    j["Friends"] = JsonFields::RecordListToJson(Friends);
    j["Rivals"] = JsonFields::RecordListToJson(Rivals);
    j["GameState"] = GameState;
    j["LocationStates"] = JsonFields::RecordListToJson(LocationStates);
    j["LastScene"] = LastScene;
    j["DailyChatStates"] = JsonFields::RecordListToJson(DailyChatStates);
    j["PendingRewards"] = JsonFields::TextListToJson(PendingRewards);
    j["PendingShortRewards"] = JsonFields::TextListToJson(PendingShortRewards);
    // An entry's place in this list is the stage it belongs to, so the list has to be written
    // whole and in order; skipping an entry without results would shift the later ones to other
    // stages.
    j["ClaimedLiveRewards"] = JsonFields::RecordListToJson(ClaimedLiveRewards);
    j["LastIndexStage"] = LastIndexStage;
    j["BgmVolume"] = JsonFields::FloatForJson(BgmVolume);
    j["SfxVolume"] = JsonFields::FloatForJson(SfxVolume);
    j["Vibrate"] = Vibrate;
    j["GrantedPurchases"] = JsonFields::TextListToJson(GrantedPurchases);
    return j;
}

namespace {
// Each item's Write has to produce one complete JSON value, since only the brackets around the
// list are written here. An empty list still leaves its key with an empty array.
template <class T>
void Records(engine::JsonWriter& w, std::string_view key, const std::vector<T>& list) {
    w.Key(key).BeginArray();
    for (const auto& item : list) item.Write(w);
    w.EndArray();
}
void Texts(engine::JsonWriter& w, std::string_view key, const std::vector<std::string>& list) {
    w.Key(key).BeginArray();
    for (const auto& text : list) w.Value(text);
    w.EndArray();
}
}  // namespace

std::string PlayerData::ToJson() const {
    // Written straight out, member for member as ToJsonValue().dump() writes them (a save is
    // one pass, not a tree and then a pass). A name pasted with broken UTF-8 must not make the
    // save fail: such bytes are replaced.
    std::string text;
    // Only a starting capacity that spares the first reallocations; a longer save grows the string
    // as usual.
    text.reserve(4096);
    engine::JsonWriter w(text);
    w.BeginObject();
    w.Key("DisplayName").Value(DisplayName);
    Records(w, "Stats", Stats);
    Records(w, "OwnedItems", OwnedItems);
    Texts(w, "Outfit", Outfit);
    w.Key("HairColor").BeginObject();
    w.Key("r").Value(JsonFields::FloatForJson(HairColor.r));
    w.Key("g").Value(JsonFields::FloatForJson(HairColor.g));
    w.Key("b").Value(JsonFields::FloatForJson(HairColor.b));
    w.Key("a").Value(JsonFields::FloatForJson(HairColor.a));
    w.EndObject();
    w.Key("Skin").Value(Skin);
    w.Key("CurrentCityIndex").Value(CurrentCityIndex);
    w.Key("CurrentCitySubIndex").Value(CurrentCitySubIndex);
    // The key goes out alone because the task writes its own object as the value; nothing may be
    // written between the two calls. With no task running the object is still there, with empty
    // texts.
    w.Key("CurrentTask");
    CurrentTask.Write(w);
    Records(w, "ShortTasks", ShortTasks);
    Records(w, "CompletedShortTasks", CompletedShortTasks);
    Records(w, "Friends", Friends);
    Records(w, "Rivals", Rivals);
    w.Key("GameState").Value(GameState);
    Records(w, "LocationStates", LocationStates);
    w.Key("LastScene").Value(LastScene);
    Records(w, "DailyChatStates", DailyChatStates);
    Texts(w, "PendingRewards", PendingRewards);
    Texts(w, "PendingShortRewards", PendingShortRewards);
    Records(w, "ClaimedLiveRewards", ClaimedLiveRewards);
    w.Key("LastIndexStage").Value(LastIndexStage);
    w.Key("BgmVolume").Value(JsonFields::FloatForJson(BgmVolume));
    w.Key("SfxVolume").Value(JsonFields::FloatForJson(SfxVolume));
    w.Key("Vibrate").Value(Vibrate);
    Texts(w, "GrantedPurchases", GrantedPurchases);
    w.EndObject();
    return text;
}

// The scalar reads pass the field's present value as the fallback, so the defaults live in the
// struct alone: a save without "Vibrate" loads as true and one without "BgmVolume" as 1.
PlayerData PlayerData::FromJson(const engine::JsonReader& r) {
    JsonFields::RequireObject(r);
    PlayerData d;
    d.DisplayName = JsonFields::Text(r, "DisplayName");
    d.Stats = JsonFields::RecordList<AttributeValue>(r, "Stats");
    d.OwnedItems = JsonFields::RecordList<OwnedItem>(r, "OwnedItems");
    d.Outfit = JsonFields::TextList(r, "Outfit");
    if (auto color = JsonFields::OptionalChild(r, "HairColor")) d.HairColor = ColorFromJson(*color, d.HairColor);
    d.Skin = JsonFields::Text(r, "Skin");
    d.CurrentCityIndex = JsonFields::Int32(r, "CurrentCityIndex", d.CurrentCityIndex);
    d.CurrentCitySubIndex = JsonFields::Int32(r, "CurrentCitySubIndex", d.CurrentCitySubIndex);
    // A save without this member keeps the default task, whose empty Id makes HasActiveTask answer
    // false.
    if (auto task = JsonFields::OptionalChild(r, "CurrentTask")) d.CurrentTask = ActiveTask::FromJson(*task);
    d.ShortTasks = JsonFields::RecordList<ActiveTask>(r, "ShortTasks");
    d.CompletedShortTasks = JsonFields::RecordList<ActiveTask>(r, "CompletedShortTasks");
    d.Friends = JsonFields::RecordList<Relationship>(r, "Friends");
    d.Rivals = JsonFields::RecordList<Enemy>(r, "Rivals");
    d.GameState = JsonFields::Int32(r, "GameState", d.GameState);
    d.LocationStates = JsonFields::RecordList<LocationState>(r, "LocationStates");
    d.LastScene = JsonFields::Text(r, "LastScene");
    d.DailyChatStates = JsonFields::RecordList<DialogNPCState>(r, "DailyChatStates");
    d.PendingRewards = JsonFields::TextList(r, "PendingRewards");
    d.PendingShortRewards = JsonFields::TextList(r, "PendingShortRewards");
    d.ClaimedLiveRewards = JsonFields::RecordList<ClaimedRewardStage>(r, "ClaimedLiveRewards");
    d.LastIndexStage = JsonFields::Int32(r, "LastIndexStage", d.LastIndexStage);
    d.BgmVolume = JsonFields::Float(r, "BgmVolume", d.BgmVolume);
    d.SfxVolume = JsonFields::Float(r, "SfxVolume", d.SfxVolume);
    d.Vibrate = JsonFields::Bool(r, "Vibrate", d.Vibrate);
    d.GrantedPurchases = JsonFields::TextList(r, "GrantedPurchases");
    return d;
}

// Compares whole Ids, exactly and with case, by walking the list. The list is part of the save, so
// an Id recorded before a restart is still found after loading.
bool PlayerData::HasGrantedPurchase(std::string_view transactionID) const {
    return std::find(GrantedPurchases.begin(), GrantedPurchases.end(), transactionID) != GrantedPurchases.end();
}

// The file name goes to the parser and to the reader, so syntax errors and bad members both name
// it. The document is a named local so that it outlives the reader working on it; the returned
// record owns its texts and needs neither.
PlayerData PlayerData::FromJsonText(std::string_view text, const std::string& file) {
    const engine::Json doc = engine::ParseJson(text, file);
    return FromJson(engine::JsonReader(doc, file));
}

}  // namespace Tessarin::Corvantine::Core::Data::Serializables
