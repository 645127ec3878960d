#pragma once
// Read first: the authored description of a 2D skeleton, shared by every instance of it.
// One JSON asset (loaded with Resources::Load<SkeletonData>) holds:
//  bones       [{name, parent?, x, y, rotation (degrees), scaleX, scaleY}]; a parent comes
//              before its children, and the first bone is the root.
//  slots       [{name, bone, attachment?, color?}] in draw order (first drawn first).
//  skins       {skinName: {slotName: {attachmentName: shape}}}; "default" holds what every skin
//              shares: an attachment is looked up in the active skin, then in "default".
//              shape: {shape: rect|roundedRect|circle|gradient, width, height, x?, y?,
//              rotation?, color?, color2?, radius?, direction?: topToBottom|leftToRight},
//              centred on (x, y) in its bone's space.
//  animations  {name: {duration?, bones: {bone: {rotate|translate|scale: [keys]}},
//              slots: {slot: {attachment|color: [keys]}}}}. Keys are {time, value} (rotate,
//              degrees added to the setup rotation), {time, x, y} (translate: added to the
//              setup position; scale: multiplies the setup scale), {time, name} (attachment;
//              null or "" clears) and {time, color}; "stepped": true holds a key until the next
//              one, otherwise values blend linearly. The duration defaults to the last key.
// Colours are "#RRGGBB" or "#RRGGBBAA". Any mistake is an AssetError naming the file and field.
#include "engine/core/Json.h"
#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

#include <string>
#include <vector>

namespace engine::skeleton {

struct BoneData {
    std::string name;
    int parent = -1;  // index into bones; -1 for the root
    Vec2 position;
    float rotation = 0;  // degrees, counter-clockwise
    Vec2 scale{1, 1};
};

struct SlotData {
    std::string name;
    int bone = 0;
    int attachment = -1;  // index into attachmentNames; -1: empty
    Color color = Color::White();
    // Every attachment name any skin defines for this slot; instances refer to them by index.
    std::vector<std::string> attachmentNames;
    int FindAttachmentName(const std::string& attachmentName) const;
};

struct ShapeAttachment {
    render::ShapeKind kind = render::ShapeKind::Rect;
    Vec2 size{1, 1};
    Vec2 offset;
    float rotation = 0;
    Color color = Color::White();
    Color color2 = Color::White();
    float radius = 0;
    render::GradientDirection direction = render::GradientDirection::TopToBottom;
    // Above 0: the shape is drawn twice, this far apart across the offset (eyes, earrings).
    float pairSpacing = 0;
};

struct SkinData {
    struct Entry {
        int slot = 0;
        int name = 0;  // index into the slot's attachmentNames
        ShapeAttachment shape;
    };
    std::string name;
    std::vector<Entry> entries;
    const ShapeAttachment* Find(int slot, int name) const;
};

enum class TimelineKind : uint8_t { Rotate, Translate, Scale, Attachment, Color };

struct Key {
    float time = 0;
    float values[4] = {0, 0, 0, 0};  // rotate: [0]; translate/scale: [0],[1]; colour: rgba
    int attachment = -1;             // attachment keys: index into the slot's names, -1 clears
    bool stepped = false;
};

struct Timeline {
    TimelineKind kind = TimelineKind::Rotate;
    int target = 0;         // bone index (rotate, translate, scale) or slot index
    std::vector<Key> keys;  // by time
};

struct AnimationData {
    std::string name;
    float duration = 0;
    // Poses a second while it plays, on the frame clock's steps; 0: every frame. A slow loop (a
    // breath) needs few, and the frames between show nothing new, so nothing is redrawn.
    float fps = 0;
    std::vector<Timeline> timelines;
};

class SkeletonData {
public:
    static SkeletonData FromJson(const JsonReader& reader);

    const std::string& File() const { return file; }
    const std::vector<BoneData>& Bones() const { return bones; }
    const std::vector<SlotData>& Slots() const { return slots; }
    const std::vector<SkinData>& Skins() const { return skins; }
    const std::vector<AnimationData>& Animations() const { return animations; }

    // Indices, or -1 when there is no such name.
    int FindBone(const std::string& name) const;
    int FindSlot(const std::string& name) const;
    int FindSkin(const std::string& name) const;
    int FindAnimation(const std::string& name) const;
    int DefaultSkin() const { return defaultSkin; }

private:
    void ReadBones(const JsonReader& r);
    void ReadSlots(const JsonReader& r);
    void ReadSkins(const JsonReader& r);
    void ReadAnimations(const JsonReader& r);
    AnimationData ReadAnimation(const std::string& name, const JsonReader& r) const;

    std::string file;
    std::vector<BoneData> bones;
    std::vector<SlotData> slots;
    std::vector<SkinData> skins;
    std::vector<AnimationData> animations;
    int defaultSkin = -1;
};

}  // namespace engine::skeleton
