/*
 * Turns a skeleton's JSON into flat tables that refer to each other by index instead of by name.
 * FromJson runs the readers in a fixed order, because each one looks names up in the tables filled
 * before it: bones, slots, skins, the slots' setup attachments, then animations. Skins also extend
 * the slots, since they collect the attachment names that setup poses and animation keys are later
 * checked against. The first mistake ends the load with an error that carries the file and the
 * path of the field, so a half-read skeleton is not returned.
 */
#include "engine/skeleton/SkeletonData.h"

#include <algorithm>

namespace engine::skeleton {

namespace {

// Linear search that gives the first match, or -1 for an unknown name or an empty list.
template <class T>
int IndexOf(const std::vector<T>& items, const std::string& name) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}

std::string Quoted(const std::string& text) { return "'" + text + "'"; }

// The members of an optional object, each as a reader that names its own path.
template <class F>
void ForEachMember(const JsonReader& r, std::string_view key, F&& f) {
    // A missing key and an explicit null both count as an empty object, so f is not called.
    if (!r.Has(key) || r.Node().at(std::string(key)).is_null()) return;
    const JsonReader map = r.Child(key);
    for (const auto& [name, value] : map.Node().items()) {
        const std::string path = map.Path() + "." + name;
        if (!value.is_object()) throw AssetError(map.File(), path, "expected an object");
        // The reader is a temporary that lives for this call alone, so f must not keep a reference
        // to it.
        f(name, JsonReader(value, map.File(), path));
    }
}

// The fallback covers a missing key only. Text that is present but does not parse is an error, so
// a typo does not quietly become the default colour.
Color ReadColor(const JsonReader& r, std::string_view key, Color fallback) {
    if (!r.Has(key)) return fallback;
    const auto text = r.Get<std::string>(key);
    Color c;
    if (!Color::TryParseHex(text.c_str(), c)) r.Fail(key, "expected a colour like \"#RRGGBB\" or \"#RRGGBBAA\"");
    return c;
}

render::ShapeKind ReadShapeKind(const JsonReader& r) {
    const auto text = r.Get<std::string>("shape");
    if (text == "rect") return render::ShapeKind::Rect;
    if (text == "roundedRect") return render::ShapeKind::RoundedRect;
    if (text == "circle") return render::ShapeKind::Circle;
    if (text == "gradient") return render::ShapeKind::Gradient;
    // Fail has to leave by throwing, as there is no value to return here.
    r.Fail("shape", "expected rect, roundedRect, circle or gradient, not " + Quoted(text));
}

ShapeAttachment ReadShape(const JsonReader& r) {
    ShapeAttachment s;
    s.kind = ReadShapeKind(r);
    // Width and height have no default, and 0 is accepted.
    s.size = {r.Get<float>("width"), r.Get<float>("height")};
    if (s.size.x < 0) r.Fail("width", "expected a size of 0 or more");
    if (s.size.y < 0) r.Fail("height", "expected a size of 0 or more");
    s.offset = {r.Get<float>("x", 0.0f), r.Get<float>("y", 0.0f)};
    s.rotation = r.Get<float>("rotation", 0.0f);
    s.color = ReadColor(r, "color", Color::White());
    // Must come after color is read, because color2 falls back to it: a gradient given only
    // "#FF0000" has red at both ends.
    s.color2 = ReadColor(r, "color2", s.color);
    s.radius = r.Get<float>("radius", 0.0f);
    s.pairSpacing = r.Get<float>("pair", 0.0f);
    if (s.pairSpacing < 0) r.Fail("pair", "expected a spacing of 0 or more");
    const auto direction = r.Get<std::string>("direction", "topToBottom");
    if (direction == "leftToRight") s.direction = render::GradientDirection::LeftToRight;
    else if (direction != "topToBottom") r.Fail("direction", "expected topToBottom or leftToRight");
    return s;
}

// Gives -1, an empty slot, for a missing key, null or "". Any other name has to be in the slot's
// attachmentNames, which ReadSkins fills, so calling this earlier would reject every real name.
// With names {open, shut}, "shut" gives 1.
int ReadAttachmentName(const JsonReader& r, std::string_view key, const SlotData& slot) {
    if (!r.Has(key) || r.Node().at(std::string(key)).is_null()) return -1;
    const auto name = r.Get<std::string>(key);
    if (name.empty()) return -1;
    const int index = slot.FindAttachmentName(name);
    if (index < 0) r.Fail(key, "no skin has an attachment " + Quoted(name) + " for slot " + Quoted(slot.name));
    return index;
}

// slot is dereferenced for attachment keys only, so bone timelines pass null.
Key ReadKey(const JsonReader& r, TimelineKind kind, const SlotData* slot) {
    Key k;
    k.time = r.Get<float>("time");
    if (k.time < 0) r.Fail("time", "expected a time of 0 or more");
    k.stepped = r.Get<bool>("stepped", false);
    switch (kind) {
        case TimelineKind::Rotate: k.values[0] = r.Get<float>("value"); break;
        case TimelineKind::Translate:
            // An axis left out keeps the neutral value, 0 here and 1 for scale, so a scale key
            // with only x = 2 becomes (2, 1) and leaves y as set up.
            k.values[0] = r.Get<float>("x", 0.0f), k.values[1] = r.Get<float>("y", 0.0f);
            break;
        case TimelineKind::Scale: k.values[0] = r.Get<float>("x", 1.0f), k.values[1] = r.Get<float>("y", 1.0f); break;
        // A key with no name at all clears the slot, just as null does.
        case TimelineKind::Attachment: k.attachment = ReadAttachmentName(r, "name", *slot); break;
        case TimelineKind::Color: {
            // Checked first because ReadColor would otherwise turn a missing colour into white.
            if (!r.Has("color")) r.Fail("color", "missing");
            const Color c = ReadColor(r, "color", Color::White());
            k.values[0] = c.r, k.values[1] = c.g, k.values[2] = c.b, k.values[3] = c.a;
            break;
        }
    }
    return k;
}

Timeline ReadTimeline(const JsonReader& owner, std::string_view key, TimelineKind kind, int target,
                      const SlotData* slot) {
    Timeline t{kind, target, {}};
    for (const JsonReader& k : owner.Array(key, true)) {
        // Each key is compared with the one before it. Equal times pass, so 0, 0.5, 0.5 loads,
        // while 0, 0.5, 0.4 fails on the third key.
        t.keys.push_back(ReadKey(k, kind, slot));
        if (t.keys.size() > 1 && t.keys.back().time < t.keys[t.keys.size() - 2].time)
            k.Fail("time", "keys must be in time order");
    }
    // ReadAnimation takes keys.back() of each timeline, so an empty one must not get through.
    if (t.keys.empty()) owner.Fail(key, "expected at least one key");
    return t;
}

}  // namespace

int SlotData::FindAttachmentName(const std::string& attachmentName) const {
    const auto it = std::find(attachmentNames.begin(), attachmentNames.end(), attachmentName);
    return it == attachmentNames.end() ? -1 : static_cast<int>(it - attachmentNames.begin());
}

// Looks in this skin alone and gives null when it does not define the pair; trying the default
// skin is up to the caller. The pointer refers into entries and lasts only while that vector is
// unchanged.
const ShapeAttachment* SkinData::Find(int slot, int name) const {
    for (const Entry& e : entries)
        if (e.slot == slot && e.name == name) return &e.shape;
    return nullptr;
}

// While loading, these search the part of the table read so far, which is what ReadBones uses to
// enforce its order.
int SkeletonData::FindBone(const std::string& name) const { return IndexOf(bones, name); }
int SkeletonData::FindSlot(const std::string& name) const { return IndexOf(slots, name); }
int SkeletonData::FindSkin(const std::string& name) const { return IndexOf(skins, name); }
int SkeletonData::FindAnimation(const std::string& name) const { return IndexOf(animations, name); }

SkeletonData SkeletonData::FromJson(const JsonReader& reader) {
    SkeletonData data;
    data.file = reader.File();
    data.ReadBones(reader);
    data.ReadSlots(reader);
    data.ReadSkins(reader);
    // Setup attachments are checked once every skin has named its attachments.
    const auto slotReaders = reader.Array("slots", true);
    // ReadSlots adds one slot per array element, in order, so reader i belongs to slot i.
    for (size_t i = 0; i < data.slots.size(); ++i)
        data.slots[i].attachment = ReadAttachmentName(slotReaders[i], "attachment", data.slots[i]);
    // Comes last because attachment keys are resolved against the names the skins have added.
    data.ReadAnimations(reader);
    return data;
}

void SkeletonData::ReadBones(const JsonReader& r) {
    for (const JsonReader& b : r.Array("bones", true)) {
        BoneData bone;
        bone.name = b.Get<std::string>("name");
        if (bone.name.empty()) b.Fail("name", "expected a name");
        // The bone is not in the list yet, so a match is an earlier bone with the same name.
        if (FindBone(bone.name) >= 0) b.Fail("name", "a second bone named " + Quoted(bone.name));
        if (b.Has("parent")) {
            const auto parent = b.Get<std::string>("parent");
            // Only earlier bones can be found, so a parent's index is always below its child's,
            // and cycles or a bone that is its own parent are refused. A parent on the first bone
            // fails too, which leaves bone 0 as the single root.
            bone.parent = FindBone(parent);
            if (bone.parent < 0) b.Fail("parent", "no bone " + Quoted(parent) + " before this one");
        } else if (!bones.empty()) {
            b.Fail("parent", "missing (only the first bone is the root)");
        }
        bone.position = {b.Get<float>("x", 0.0f), b.Get<float>("y", 0.0f)};
        bone.rotation = b.Get<float>("rotation", 0.0f);
        bone.scale = {b.Get<float>("scaleX", 1.0f), b.Get<float>("scaleY", 1.0f)};
        bones.push_back(std::move(bone));
    }
    if (bones.empty()) r.Fail("bones", "expected at least one bone");
}

// Unlike bones, an empty slot list is accepted. The setup attachment is not read here, as no
// attachment names are known yet.
void SkeletonData::ReadSlots(const JsonReader& r) {
    for (const JsonReader& s : r.Array("slots", true)) {
        SlotData slot;
        slot.name = s.Get<std::string>("name");
        if (slot.name.empty()) s.Fail("name", "expected a name");
        if (FindSlot(slot.name) >= 0) s.Fail("name", "a second slot named " + Quoted(slot.name));
        const auto bone = s.Get<std::string>("bone");
        slot.bone = FindBone(bone);
        if (slot.bone < 0) s.Fail("bone", "no bone " + Quoted(bone));
        slot.color = ReadColor(s, "color", Color::White());
        slots.push_back(std::move(slot));
    }
}

// Numbers attachment names per slot and shares the numbers between skins, so one index means the
// same name whichever skin is active. If the first skin read gives a slot "hat" (0) and the next
// gives it "cap" and "hat", "cap" becomes 1 and "hat" stays 0.
void SkeletonData::ReadSkins(const JsonReader& r) {
    ForEachMember(r, "skins", [&](const std::string& skinName, const JsonReader& skinReader) {
        SkinData skin;
        skin.name = skinName;
        for (const auto& [slotName, attachments] : skinReader.Node().items()) {
            const std::string slotPath = skinReader.Path() + "." + slotName;
            const int slot = FindSlot(slotName);
            if (slot < 0) throw AssetError(file, slotPath, "no slot " + Quoted(slotName));
            if (!attachments.is_object()) throw AssetError(file, slotPath, "expected an object");
            SlotData& slotData = slots[static_cast<size_t>(slot)];
            for (const auto& [attachmentName, shape] : attachments.items()) {
                const std::string path = slotPath + "." + attachmentName;
                if (!shape.is_object()) throw AssetError(file, path, "expected an object");
                // An empty name means "no attachment" to ReadAttachmentName, so a shape stored
                // under it could not be selected.
                if (attachmentName.empty()) throw AssetError(file, path, "expected an attachment name");
                int name = slotData.FindAttachmentName(attachmentName);
                if (name < 0) {
                    name = static_cast<int>(slotData.attachmentNames.size());
                    slotData.attachmentNames.push_back(attachmentName);
                }
                skin.entries.push_back({slot, name, ReadShape(JsonReader(shape, file, path))});
            }
        }
        skins.push_back(std::move(skin));
    });
    // Looked up after all skins are in, and -1 when none is called "default".
    defaultSkin = FindSkin("default");
}

void SkeletonData::ReadAnimations(const JsonReader& r) {
    ForEachMember(r, "animations",
                  [&](const std::string& name, const JsonReader& a) { animations.push_back(ReadAnimation(name, a)); });
}

AnimationData SkeletonData::ReadAnimation(const std::string& name, const JsonReader& r) const {
    AnimationData anim;
    anim.name = name;
    ForEachMember(r, "bones", [&](const std::string& boneName, const JsonReader& b) {
        const int bone = FindBone(boneName);
        if (bone < 0) throw AssetError(file, b.Path(), "no bone " + Quoted(boneName));
        // Timelines are added in this order whatever order the JSON lists them in.
        for (const auto& [key, kind] :
             {std::pair{"rotate", TimelineKind::Rotate}, std::pair{"translate", TimelineKind::Translate},
              std::pair{"scale", TimelineKind::Scale}})
            if (b.Has(key)) anim.timelines.push_back(ReadTimeline(b, key, kind, bone, nullptr));
        // Unknown members are refused, so a misspelt "rotat" is an error rather than motion that
        // silently goes missing.
        for (const auto& [key, value] : b.Node().items())
            if (key != "rotate" && key != "translate" && key != "scale")
                throw AssetError(file, b.Path() + "." + key, "expected rotate, translate or scale");
    });
    ForEachMember(r, "slots", [&](const std::string& slotName, const JsonReader& s) {
        const int slot = FindSlot(slotName);
        if (slot < 0) throw AssetError(file, s.Path(), "no slot " + Quoted(slotName));
        // Attachment keys need the slot's own name list to turn names into indices.
        const SlotData* data = &slots[static_cast<size_t>(slot)];
        if (s.Has("attachment"))
            anim.timelines.push_back(ReadTimeline(s, "attachment", TimelineKind::Attachment, slot, data));
        if (s.Has("color")) anim.timelines.push_back(ReadTimeline(s, "color", TimelineKind::Color, slot, data));
        for (const auto& [key, value] : s.Node().items())
            if (key != "attachment" && key != "color")
                throw AssetError(file, s.Path() + "." + key, "expected attachment or color");
    });
    // Keys are in time order, so the last key of a timeline is its latest. Timelines ending at 0.8
    // and 1.2 give 1.2, and an animation without timelines gives 0.
    float last = 0;
    for (const Timeline& t : anim.timelines) last = std::max(last, t.keys.back().time);
    // An authored duration wins even when it is shorter than the last key.
    anim.duration = r.Get<float>("duration", last);
    if (anim.duration < 0) r.Fail("duration", "expected a duration of 0 or more");
    anim.fps = r.Get<float>("fps", 0.0f);
    // Written as a negated range so that NaN would be refused as well.
    if (!(anim.fps >= 0 && anim.fps <= 1000)) r.Fail("fps", "expected poses a second from 0 (every frame) to 1000");
    return anim;
}

}  // namespace engine::skeleton
