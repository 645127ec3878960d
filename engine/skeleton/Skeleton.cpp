/*
 * Poses a skeleton and turns it into draw commands. Setters and animation timelines write local
 * bone values and slot state; UpdateWorldTransforms must then run before Draw, which places shapes
 * by the cached bone matrices. A slot holds both an attachment index and the shape found for it,
 * and Resolve brings the two back in step whenever the attachment or the skin changes. Timelines
 * combine their keys with setup values, not with the current pose, so applying one twice gives the
 * same result.
 */
#include "engine/skeleton/Skeleton.h"

#include <algorithm>
#include <numbers>

namespace engine::skeleton {

namespace {

// Handed out by reference when there is no name to give, so it has to outlive the call.
const std::string NoName;

constexpr float Radians(float degrees) { return degrees * std::numbers::pi_v<float> / 180.0f; }

constexpr Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The key at or before `time` and the blend towards the next one.
struct Sample {
    // Both point into the timeline's own key list. They are the same key, with t at 0, when there
    // is nothing to blend.
    const Key* from;
    const Key* to;
    float t;
};

Sample SampleAt(const std::vector<Key>& keys, float time) {
    // Finds the first key later than the time, so the keys must be sorted and there must be at
    // least one. With keys at 0, 1 and 3, time 2 lands between 1 and 3 with t = 0.5, and time 1
    // gives the key at 1 with t = 0. Outside the keyed range the nearest end key holds.
    const auto next =
        std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    if (next == keys.begin()) return {&keys.front(), &keys.front(), 0};
    if (next == keys.end()) return {&keys.back(), &keys.back(), 0};
    const Key& a = *(next - 1);
    const Key& b = *next;
    // A stepped key keeps its value right up to the next key.
    if (a.stepped || b.time <= a.time) return {&a, &a, 0};
    return {&a, &b, (time - a.time) / (b.time - a.time)};
}

float Value(const Sample& s, int i) { return Lerp(s.from->values[i], s.to->values[i], s.t); }

}  // namespace

const std::string& Slot::AttachmentName() const {
    return attachment < 0 ? NoName : data->attachmentNames[static_cast<size_t>(attachment)];
}

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data_) : data(std::move(data_)) {
    bones.resize(data->Bones().size());
    // These pointers reach into the shared data, which the skeleton keeps alive, and each slot
    // also points into bones. That vector must therefore not be resized afterwards.
    for (size_t i = 0; i < bones.size(); ++i) bones[i].data = &data->Bones()[i];
    slots.resize(data->Slots().size());
    for (size_t i = 0; i < slots.size(); ++i) {
        slots[i].data = &data->Slots()[i];
        slots[i].bone = &bones[static_cast<size_t>(slots[i].data->bone)];
    }
    SetToSetupPose();
    UpdateWorldTransforms();
}

Bone* Skeleton::FindBone(const std::string& name) {
    const int i = data->FindBone(name);
    return i < 0 ? nullptr : &bones[static_cast<size_t>(i)];
}

Slot* Skeleton::FindSlot(const std::string& name) {
    const int i = data->FindSlot(name);
    return i < 0 ? nullptr : &slots[static_cast<size_t>(i)];
}

const Slot* Skeleton::FindSlot(const std::string& name) const {
    const int i = data->FindSlot(name);
    return i < 0 ? nullptr : &slots[static_cast<size_t>(i)];
}

void Skeleton::ClearSkin() {
    skin = -1;
    for (Slot& slot : slots) Resolve(slot);
}

bool Skeleton::SetSkin(const std::string& name) {
    const int index = data->FindSkin(name);
    if (index < 0) return false;
    skin = index;
    // Attachment indices stay as they are; only the shapes they stand for are looked up again in
    // the new skin.
    for (Slot& slot : slots) Resolve(slot);
    return true;
}

const std::string& Skeleton::SkinName() const {
    return skin < 0 ? NoName : data->Skins()[static_cast<size_t>(skin)].name;
}

bool Skeleton::SetAttachment(const std::string& slotName, const std::string& attachmentName) {
    Slot* slot = FindSlot(slotName);
    if (!slot) return false;
    if (attachmentName.empty()) {
        SetAttachment(*slot, -1);
        return true;
    }
    // Indices count within this slot's own list of names, so one slot's index means nothing to
    // another.
    const int index = slot->data->FindAttachmentName(attachmentName);
    if (index < 0) return false;
    SetAttachment(*slot, index);
    return true;
}

void Skeleton::SetAttachment(Slot& slot, int attachment) {
    slot.attachment = attachment;
    Resolve(slot);
}

void Skeleton::Resolve(Slot& slot) const {
    slot.shape = nullptr;
    if (slot.attachment < 0) return;
    // The index comes from the slot's address, so the argument must be an element of slots and not
    // a copy.
    const int slotIndex = static_cast<int>(&slot - slots.data());
    if (skin >= 0) slot.shape = data->Skins()[static_cast<size_t>(skin)].Find(slotIndex, slot.attachment);
    // The default skin fills in what the active one lacks. If neither has a shape, the slot keeps
    // its attachment name but draws nothing.
    if (!slot.shape && data->DefaultSkin() >= 0)
        slot.shape = data->Skins()[static_cast<size_t>(data->DefaultSkin())].Find(slotIndex, slot.attachment);
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones) {
        b.position = b.data->position;
        b.rotation = b.data->rotation;
        b.scale = b.data->scale;
    }
}

void Skeleton::SetSlotsToSetupPose() {
    for (Slot& s : slots) SetSlotToSetupPose(s);
}

void Skeleton::SetSlotToSetupPose(Slot& slot) {
    slot.color = slot.data->color;
    SetAttachment(slot, slot.data->attachment);
}

void Skeleton::Apply(const AnimationData& animation, float time) {
    time = std::clamp(time, 0.0f, animation.duration);
    for (const Timeline& line : animation.timelines) {
        const Sample s = SampleAt(line.keys, time);
        // An index into bones for the first three kinds and into slots for the other two.
        const auto target = static_cast<size_t>(line.target);
        switch (line.kind) {
            // Rotation and translation add to the setup pose, while scale multiplies it: a setup
            // rotation of 30 with a key of 15 gives 45, and a setup scale of 2 with a key of 0.5
            // gives 1.
            case TimelineKind::Rotate: bones[target].rotation = bones[target].data->rotation + Value(s, 0); break;
            case TimelineKind::Translate:
                bones[target].position = bones[target].data->position + Vec2{Value(s, 0), Value(s, 1)};
                break;
            case TimelineKind::Scale:
                bones[target].scale = {bones[target].data->scale.x * Value(s, 0),
                                       bones[target].data->scale.y * Value(s, 1)};
                break;
            case TimelineKind::Attachment:
                // Attachments cannot blend, so the earlier key decides. The comparison spares the
                // skin lookup on frames where nothing changes.
                if (slots[target].attachment != s.from->attachment) SetAttachment(slots[target], s.from->attachment);
                break;
            case TimelineKind::Color: slots[target].color = {Value(s, 0), Value(s, 1), Value(s, 2), Value(s, 3)}; break;
        }
    }
}

void Skeleton::ResetSlotsKeyedBy(const AnimationData& animation) {
    for (const Timeline& line : animation.timelines)
        if (line.kind == TimelineKind::Attachment || line.kind == TimelineKind::Color)
            SetSlotToSetupPose(slots[static_cast<size_t>(line.target)]);
}

void Skeleton::UpdateWorldTransforms() {
    // Parents come before their children, so one pass in order is enough.
    for (Bone& b : bones) {
        // Read right to left: a point is scaled, then rotated, then moved into the parent's space.
        const Affine2 local = Affine2::Translate(b.position.x, b.position.y) * Affine2::Rotate(Radians(b.rotation)) *
                              Affine2::Scale(b.scale.x, b.scale.y);
        b.world = b.data->parent < 0 ? local : bones[static_cast<size_t>(b.data->parent)].world * local;
    }
}

void Skeleton::Draw(const Affine2& skeletonToScreen, std::vector<render::DrawCommand>& out) const {
    for (const Slot& slot : slots) {
        const ShapeAttachment* shape = slot.shape;
        if (!shape) continue;
        const Color color = Multiply(shape->color, slot.color);
        // A shape is skipped only when both of its colours come out fully transparent, since
        // either end of a gradient may still show.
        if (color.a <= 0 && shape->color2.a * slot.color.a <= 0) continue;
        const int copies = shape->pairSpacing > 0 ? 2 : 1;
        for (int i = 0; i < copies; ++i) {
            // A paired shape is drawn twice, half the spacing to each side along the bone's x
            // axis: a spacing of 10 puts the copies at -5 and +5 from the offset.
            const float x = shape->offset.x + (copies == 2 ? (i == 0 ? -0.5f : 0.5f) * shape->pairSpacing : 0.0f);
            // For a 40 by 20 shape, the last matrix of the product below takes the box corner (0,
            // 0) to (-20, 10) and (40, 20) to (20, -10), which centres the box and flips y.
            render::DrawCommand& c = out.emplace_back();
            c.kind = shape->kind;
            c.size = shape->size;
            // Local box (y down, top-left origin) centred on the offset in bone space (y up).
            c.toScreen = skeletonToScreen * slot.bone->world * Affine2::Translate(x, shape->offset.y) *
                         Affine2::Rotate(Radians(shape->rotation)) *
                         Affine2{1, 0, 0, -1, -shape->size.x / 2, shape->size.y / 2};
            c.color = color;
            c.color2 = Multiply(shape->color2, slot.color);
            c.radius = shape->radius;
            c.gradient = shape->direction;
        }
    }
}

}  // namespace engine::skeleton
