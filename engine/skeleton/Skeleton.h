#pragma once
// One posed instance of a SkeletonData: bone locals and world transforms, slot attachments and
// colours, the active skin. Sized once at construction; posing and drawing allocate nothing.
#include "engine/skeleton/SkeletonData.h"

#include <memory>
#include <string>
#include <vector>

namespace engine::skeleton {

class Bone {
public:
    const BoneData& Data() const { return *data; }
    const std::string& Name() const { return data->name; }
    // Local pose relative to the parent bone; animations write these each frame.
    Vec2 position;
    float rotation = 0;
    Vec2 scale{1, 1};
    // Bone space to skeleton space, as of the last UpdateWorldTransforms.
    const Affine2& WorldTransform() const { return world; }
    Vec2 WorldPosition() const { return {world.tx, world.ty}; }

private:
    friend class Skeleton;
    const BoneData* data = nullptr;
    Affine2 world;
};

class Slot {
public:
    const SlotData& Data() const { return *data; }
    const std::string& Name() const { return data->name; }
    const Bone& GetBone() const { return *bone; }
    // Multiplies the attachment's colours.
    Color color = Color::White();
    // Empty when nothing is attached.
    const std::string& AttachmentName() const;
    // The shape drawn for the attachment in the active skin, or null.
    const ShapeAttachment* Shape() const { return shape; }

private:
    friend class Skeleton;
    const SlotData* data = nullptr;
    const Bone* bone = nullptr;
    int attachment = -1;
    const ShapeAttachment* shape = nullptr;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& Data() const { return *data; }
    std::vector<Bone>& Bones() { return bones; }
    std::vector<Slot>& Slots() { return slots; }
    const std::vector<Slot>& Slots() const { return slots; }
    Bone* FindBone(const std::string& name);
    Slot* FindSlot(const std::string& name);
    const Slot* FindSlot(const std::string& name) const;

    // False (and no change) for a name the skeleton does not have.
    bool SetSkin(const std::string& name);
    void ClearSkin();                     // the default skin alone
    const std::string& SkinName() const;  // empty: the default skin alone
    // False (and no change) for an unknown slot or an attachment no skin defines for it;
    // an empty name clears the slot.
    bool SetAttachment(const std::string& slotName, const std::string& attachmentName);
    void SetAttachment(Slot& slot, int attachment);

    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    void SetSlotToSetupPose(Slot& slot);
    void SetToSetupPose() { SetBonesToSetupPose(), SetSlotsToSetupPose(); }

    // Poses bones and slots keyed by the animation at `time` seconds (clamped to its length).
    void Apply(const AnimationData& animation, float time);
    // Returns the slots an animation keys to their setup attachment and colour.
    void ResetSlotsKeyedBy(const AnimationData& animation);
    void UpdateWorldTransforms();

    // Appends one command per visible attachment, in draw order; skeletonToScreen maps
    // skeleton space to screen pixels.
    void Draw(const Affine2& skeletonToScreen, std::vector<render::DrawCommand>& out) const;

private:
    void Resolve(Slot& slot) const;

    std::shared_ptr<const SkeletonData> data;
    std::vector<Bone> bones;
    std::vector<Slot> slots;
    int skin = -1;
};

}  // namespace engine::skeleton
