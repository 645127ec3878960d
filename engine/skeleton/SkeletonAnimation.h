#pragma once
// Read first: a skeleton in the world, posed by animation tracks and drawn as shapes in slot
// draw order (by sortingOrder with the sprites), centred on its object.
//
// Tracks: each track plays one animation at a time and holds a queue. Higher tracks are applied
// after lower ones, so they win where both key the same bone or slot. SetAnimation replaces what
// plays at once and empties the queue; AddAnimation queues an animation to start `delay`
// seconds after the previous entry of the track started, or, with delay <= 0, when that entry
// ends its current pass (plus delay); on an empty track it starts after delay seconds. A
// non-looping animation holds its last pose until something follows and reports onComplete
// once when it reaches its end. Slots an animation keys go back to their setup attachment and
// colour when it leaves its track.
//
// Skins: SetSkin swaps by attachment name, so every slot keeps the attachment it shows, drawn
// as the new skin has it (or as "default" has it). An unknown skin name is a caller's mistake:
// std::invalid_argument naming the skeleton and the skin, and nothing changes.
//
// Time runs on the scaled frame clock times timeScale, in Update. Other unknown names log a
// warning naming them and change nothing. Everything is sized when the skeleton is set: a playing
// skeleton allocates nothing per frame (a queue longer than QueueCapacity grows once).
#include "engine/render/Drawable.h"
#include "engine/skeleton/Skeleton.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::skeleton {

class SkeletonAnimation : public render::Drawable {
public:
    static constexpr int TrackCount = 4;
    static constexpr size_t QueueCapacity = 4;

    float timeScale = 1;
    // A non-looping animation reached its end: (track, animation name).
    std::function<void(int, const std::string&)> onComplete;

    // Loads "skeletons/Name" through Resources (an AssetError names the file and the field).
    void SetSkeletonAsset(const std::string& assetPath);
    void SetSkeleton(std::shared_ptr<const SkeletonData> data);
    bool HasSkeleton() const { return skeleton != nullptr; }
    Skeleton* GetSkeleton() { return skeleton.get(); }
    const Skeleton* GetSkeleton() const { return skeleton.get(); }

    bool SetAnimation(int track, const std::string& name, bool loop);
    bool AddAnimation(int track, const std::string& name, bool loop, float delay);
    void ClearTrack(int track);
    void ClearTracks();
    // The animation playing on the track (empty when none, or while a delayed start waits).
    const std::string& CurrentAnimation(int track) const;
    float TrackTime(int track) const;  // seconds into the current animation
    bool IsLooping(int track) const;
    bool HasAnimation(const std::string& name) const;

    // What waits on a track after the current entry, in order (headless checks, diagnostics).
    struct QueuedEntry {
        const std::string* animation = nullptr;
        bool loop = false;
        float delay = 0;  // seconds after the previous entry started
    };
    size_t QueueLength(int track) const;
    QueuedEntry Queued(int track, size_t index) const;

    // Throws std::invalid_argument for a name the skeleton has no skin of; "" keeps "default" alone.
    void SetSkin(const std::string& name);
    bool HasSkin(const std::string& name) const;
    const std::string& SkinName() const;
    bool SetAttachment(const std::string& slotName, const std::string& attachmentName);
    Slot* FindSlot(const std::string& name);
    // The attachment shown on a slot ("" when none or no such slot) and the slot's colour.
    const std::string& AttachmentOn(const std::string& slotName) const;
    Color SlotColor(const std::string& slotName) const;
    Bone* FindBone(const std::string& name);
    void SetSlotsToSetupPose();
    void SetBonesToSetupPose();

    // Advances every track by dt seconds (already scaled), reports completions, then poses.
    void Advance(float dt);
    // Poses the skeleton from the tracks as they stand (after a skin or attachment change).
    void ApplyPose();

    void Draw(const Affine2& worldToScreen, std::vector<render::DrawCommand>& out) const override;

protected:
    void Update() override;

private:
    struct Entry {
        const AnimationData* animation = nullptr;
        bool loop = false;
        float delay = 0;  // queued: seconds after the previous entry started
        float time = 0;   // current: seconds since start (negative while a delayed start waits)
        bool completed = false;
        // An animation with its own fps: the pose shown until the clock's next step.
        int64_t heldStep = -1;
        float heldTime = 0;
    };
    struct Track {
        Entry current;
        std::vector<Entry> queue;
        bool completionDue = false;
        const AnimationData* completedAnimation = nullptr;
    };

    const AnimationData* Find(const std::string& name, const char* what) const;
    Track* TrackAt(int track, const char* what);
    const Track* TrackAt(int track) const;
    void Replace(Track& track, const Entry& next);
    void AdvanceTrack(Track& track, float dt);
    bool Require(const char* what) const;
    float PoseTime(Entry& entry) const;

    std::unique_ptr<Skeleton> skeleton;
    std::array<Track, TrackCount> tracks;
};

}  // namespace engine::skeleton
