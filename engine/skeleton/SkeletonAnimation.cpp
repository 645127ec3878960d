/*
 * Plays animations on several tracks and poses one skeleton from them. Each track has a current
 * entry and a queue; Advance moves the track clocks, starts queued entries that are due, reports
 * completions and then calls ApplyPose, which rebuilds the bones from the setup pose. Later tracks
 * are applied last, so they win where two key the same bone or slot. Slots are not rebuilt each
 * time: they keep what was last written until an outgoing animation gives back the ones it keyed.
 * Entries point into the skeleton's data, so they cannot outlive it.
 */
#include "engine/skeleton/SkeletonAnimation.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"

#include <cmath>
#include <stdexcept>

namespace engine::skeleton {

namespace {

const std::string NoName;

// Maps time on the track to time in the animation. For a length of 2, time 5 becomes 1 when
// looping and stays at 2 otherwise. The length test keeps fmod from dividing by zero.
float LocalTime(const AnimationData& animation, float time, bool loop) {
    if (loop && animation.duration > 0) return std::fmod(time, animation.duration);
    return std::min(time, animation.duration);
}

}  // namespace

void SkeletonAnimation::SetSkeletonAsset(const std::string& assetPath) {
    SetSkeleton(Resources::Load<SkeletonData>(assetPath));
}

void SkeletonAnimation::SetSkeleton(std::shared_ptr<const SkeletonData> data) {
    // Entries point at animations owned by the old skeleton's data, so the tracks are emptied
    // before that skeleton is let go. A fresh Track has a fresh queue, hence the new reserve.
    for (Track& t : tracks) {
        t = Track{};
        t.queue.reserve(QueueCapacity);
    }
    skeleton = data ? std::make_unique<Skeleton>(std::move(data)) : nullptr;
}

bool SkeletonAnimation::Require(const char* what) const {
    if (skeleton) return true;
    Log::Warning(Describe() + ": " + what + " before a skeleton was set");
    return false;
}

// The result points into the skeleton's data and is valid only while that skeleton is set.
const AnimationData* SkeletonAnimation::Find(const std::string& name, const char* what) const {
    if (!Require(what)) return nullptr;
    const int index = skeleton->Data().FindAnimation(name);
    if (index >= 0) return &skeleton->Data().Animations()[static_cast<size_t>(index)];
    Log::Warning(Describe() + ": " + what + ": skeleton " + skeleton->Data().File() + " has no animation '" + name +
                 "'");
    return nullptr;
}

SkeletonAnimation::Track* SkeletonAnimation::TrackAt(int track, const char* what) {
    if (track >= 0 && track < TrackCount) return &tracks[static_cast<size_t>(track)];
    Log::Warning(Describe() + ": " + what + ": no track " + std::to_string(track) + " (tracks are 0 to " +
                 std::to_string(TrackCount - 1) + ")");
    return nullptr;
}

const SkeletonAnimation::Track* SkeletonAnimation::TrackAt(int track) const {
    return track >= 0 && track < TrackCount ? &tracks[static_cast<size_t>(track)] : nullptr;
}

void SkeletonAnimation::Replace(Track& track, const Entry& next) {
    // ApplyPose resets bones but not slots, so without this the colours and attachments keyed by
    // the outgoing animation would stay behind.
    if (track.current.animation && skeleton) skeleton->ResetSlotsKeyedBy(*track.current.animation);
    track.current = next;
}

bool SkeletonAnimation::SetAnimation(int track, const std::string& name, bool loop) {
    Track* t = TrackAt(track, "SetAnimation");
    const AnimationData* animation = t ? Find(name, "SetAnimation") : nullptr;
    if (!animation) return false;
    // The queue is dropped only once the name has been found, so a failed call leaves the track as
    // it was.
    t->queue.clear();
    Replace(*t, Entry{animation, loop, 0, 0, false});
    ApplyPose();
    return true;
}

bool SkeletonAnimation::AddAnimation(int track, const std::string& name, bool loop, float delay) {
    Track* t = TrackAt(track, "AddAnimation");
    const AnimationData* animation = t ? Find(name, "AddAnimation") : nullptr;
    if (!animation) return false;
    // A delayed start is stored as negative time: a delay of 0.5 begins at -0.5, and the entry
    // poses nothing until its time reaches zero. A negative delay counts as none.
    if (!t->current.animation) {
        // Nothing plays: start after the delay from now.
        Replace(*t, Entry{animation, loop, 0, -std::max(0.0f, delay), false});
        ApplyPose();
        return true;
    }
    // A queued entry's delay is measured on the clock of the entry just before it, which may
    // itself still be waiting.
    const Entry& previous = t->queue.empty() ? t->current : t->queue.back();
    float start = delay;
    if (delay <= 0) {
        // At the end of the previous entry's pass in progress (the first one if it has not started).
        const float length = previous.animation->duration;
        // With a looping entry of length 2 at time 5, the pass in progress ends at (floor(2.5) +
        // 1) * 2 = 6, and a delay of -0.5 starts the next entry at 5.5. An entry that does not
        // loop ends at its length, even if that has already gone by; the new one then starts on
        // the next Advance.
        float passEnd = length;
        if (previous.loop && length > 0 && previous.time >= length)
            passEnd = (std::floor(previous.time / length) + 1) * length;
        start = std::max(0.0f, passEnd + delay);
    }
    t->queue.push_back(Entry{animation, loop, start, 0, false});
    return true;
}

void SkeletonAnimation::ClearTrack(int track) {
    Track* t = TrackAt(track, "ClearTrack");
    if (!t) return;
    t->queue.clear();
    // An empty entry has no animation, which marks the track as idle.
    Replace(*t, Entry{});
    if (skeleton) ApplyPose();
}

void SkeletonAnimation::ClearTracks() {
    for (int i = 0; i < TrackCount; ++i) ClearTrack(i);
}

const std::string& SkeletonAnimation::CurrentAnimation(int track) const {
    const Track* t = TrackAt(track);
    // An entry still waiting out its delay is not reported as current, although IsLooping already
    // answers for it.
    return t && t->current.animation && t->current.time >= 0 ? t->current.animation->name : NoName;
}

float SkeletonAnimation::TrackTime(int track) const {
    const Track* t = TrackAt(track);
    return t && t->current.animation ? std::max(0.0f, t->current.time) : 0.0f;
}

bool SkeletonAnimation::IsLooping(int track) const {
    const Track* t = TrackAt(track);
    return t && t->current.animation && t->current.loop;
}

bool SkeletonAnimation::HasAnimation(const std::string& name) const {
    return skeleton && skeleton->Data().FindAnimation(name) >= 0;
}

void SkeletonAnimation::SetSkin(const std::string& name) {
    // Unlike the other setters, which warn and return, this one throws for a missing skeleton or
    // an unknown skin.
    if (!Require("SetSkin")) throw std::invalid_argument("no skeleton is set to take the skin '" + name + "'");
    if (name.empty()) {
        skeleton->ClearSkin();
        return;
    }
    if (!skeleton->SetSkin(name))
        throw std::invalid_argument("skeleton " + skeleton->Data().File() + " has no skin '" + name + "'");
}

size_t SkeletonAnimation::QueueLength(int track) const {
    const Track* t = TrackAt(track);
    return t ? t->queue.size() : 0;
}

SkeletonAnimation::QueuedEntry SkeletonAnimation::Queued(int track, size_t index) const {
    const Track* t = TrackAt(track);
    if (!t || index >= t->queue.size()) return {};
    const Entry& e = t->queue[index];
    // The name is a pointer into the skeleton's data, not a copy.
    return {&e.animation->name, e.loop, e.delay};
}

const std::string& SkeletonAnimation::AttachmentOn(const std::string& slotName) const {
    // Asks the skeleton directly instead of going through this class's FindSlot, so an unknown
    // slot gives the default without a warning.
    const Slot* slot = skeleton ? skeleton->FindSlot(slotName) : nullptr;
    return slot ? slot->AttachmentName() : NoName;
}

Color SkeletonAnimation::SlotColor(const std::string& slotName) const {
    const Slot* slot = skeleton ? skeleton->FindSlot(slotName) : nullptr;
    return slot ? slot->color : Color::White();
}

bool SkeletonAnimation::HasSkin(const std::string& name) const {
    return skeleton && skeleton->Data().FindSkin(name) >= 0;
}

const std::string& SkeletonAnimation::SkinName() const { return skeleton ? skeleton->SkinName() : NoName; }

bool SkeletonAnimation::SetAttachment(const std::string& slotName, const std::string& attachmentName) {
    if (!Require("SetAttachment")) return false;
    if (skeleton->SetAttachment(slotName, attachmentName)) return true;
    // The skeleton only answers false, so the slot is looked up again to tell which of the two
    // names was wrong.
    if (!skeleton->FindSlot(slotName))
        Log::Warning(Describe() + ": skeleton " + skeleton->Data().File() + " has no slot '" + slotName + "'");
    else
        Log::Warning(Describe() + ": skeleton " + skeleton->Data().File() + " has no attachment '" + attachmentName +
                     "' for slot '" + slotName + "'");
    return false;
}

Slot* SkeletonAnimation::FindSlot(const std::string& name) {
    if (!Require("FindSlot")) return nullptr;
    if (Slot* slot = skeleton->FindSlot(name)) return slot;
    Log::Warning(Describe() + ": skeleton " + skeleton->Data().File() + " has no slot '" + name + "'");
    return nullptr;
}

Bone* SkeletonAnimation::FindBone(const std::string& name) {
    if (!Require("FindBone")) return nullptr;
    if (Bone* bone = skeleton->FindBone(name)) return bone;
    Log::Warning(Describe() + ": skeleton " + skeleton->Data().File() + " has no bone '" + name + "'");
    return nullptr;
}

void SkeletonAnimation::SetSlotsToSetupPose() {
    if (Require("SetSlotsToSetupPose")) skeleton->SetSlotsToSetupPose();
}

void SkeletonAnimation::SetBonesToSetupPose() {
    if (!Require("SetBonesToSetupPose")) return;
    skeleton->SetBonesToSetupPose();
    // Without this, drawing would go on using the matrices of the old pose. It lasts until the
    // next ApplyPose, which poses the bones from the tracks again.
    skeleton->UpdateWorldTransforms();
}

void SkeletonAnimation::AdvanceTrack(Track& track, float dt) {
    if (!track.current.animation) return;
    track.current.time += dt;
    // Loops because one long step can pass through several short entries.
    while (true) {
        Entry& current = track.current;
        // Checked before the queue, so an entry that ends in the same step as its successor starts
        // is still reported. The flag makes it report once, though its time keeps growing past the
        // end.
        if (!current.loop && !current.completed && current.time >= current.animation->duration) {
            current.completed = true;
            track.completionDue = true;
            track.completedAnimation = current.animation;
        }
        if (track.queue.empty() || current.time < track.queue.front().delay) break;
        // Copied out first, since erasing destroys the queue's front element.
        Entry next = track.queue.front();
        track.queue.erase(track.queue.begin());
        // The overshoot carries over: at time 1.05 with a delay of 1, the next entry begins at
        // 0.05, so chained animations do not drift with the frame rate.
        next.time = current.time - next.delay;
        Replace(track, next);
    }
}

void SkeletonAnimation::Advance(float dt) {
    if (!skeleton) return;
    for (Track& t : tracks) AdvanceTrack(t, dt);
    // Reported after every track has moved, so a handler may set animations freely.
    for (size_t i = 0; i < tracks.size(); ++i) {
        Track& t = tracks[i];
        if (!t.completionDue) continue;
        // Cleared before the call, so the completion is not reported a second time if the handler
        // advances this animation again.
        t.completionDue = false;
        if (onComplete) onComplete(static_cast<int>(i), t.completedAnimation->name);
    }
    ApplyPose();
}

// Gives the time to pose an entry at. With a positive fps the answer is held in the entry until
// the shared clock enters its next step: at 10 fps, clock times 4.21 and 4.27 are both step 42 and
// share one pose.
float SkeletonAnimation::PoseTime(Entry& e) const {
    const AnimationData& animation = *e.animation;
    if (animation.fps <= 0) return LocalTime(animation, e.time, e.loop);
    // Stepped on the shared clock, not the entry's own time: every skeleton at one rate changes
    // on the same frames, and the frames between draw nothing new.
    const auto step = static_cast<int64_t>(std::floor(engine().Clock().time * animation.fps));
    if (step == e.heldStep) return e.heldTime;
    e.heldStep = step;
    // The pose of the animation's own nearest whole step, counted in whole steps within the loop:
    // a loop's poses are then the same bits every time round, and so are the frames showing them.
    const auto poses = static_cast<int64_t>(std::floor(static_cast<double>(e.time) * animation.fps + 0.5));
    const double perLoop = static_cast<double>(animation.duration) * animation.fps;
    const auto wholeLoop = static_cast<int64_t>(std::llround(perLoop));
    // Whole-step wrapping works only if the loop is a whole number of steps, give or take
    // rounding. A length of 1 at 10 fps has 10 steps, so entry time 2.34 rounds to step 23, wraps
    // to 3 and poses at 0.3.
    if (e.loop && wholeLoop > 0 && std::fabs(perLoop - static_cast<double>(wholeLoop)) < 1e-3) {
        e.heldTime = static_cast<float>(poses % wholeLoop) / animation.fps;
    } else {
        // Covers entries that do not loop and loops such as 0.75 at 10 fps, whose 7.5 steps cannot
        // be wrapped as integers.
        e.heldTime = LocalTime(animation, static_cast<float>(poses) / animation.fps, e.loop);
    }
    return e.heldTime;
}

void SkeletonAnimation::ApplyPose() {
    if (!skeleton) return;
    // Starts from the setup pose so that a bone no longer keyed by any track returns there. This
    // also overwrites bone values set by hand.
    skeleton->SetBonesToSetupPose();
    for (Track& t : tracks) {
        Entry& e = t.current;
        if (e.animation && e.time >= 0) skeleton->Apply(*e.animation, PoseTime(e));
    }
    skeleton->UpdateWorldTransforms();
}

void SkeletonAnimation::Update() {
    // A timeScale of 0 stops the tracks, but the pose is still applied each update. The pose steps
    // in PoseTime follow the clock itself, not this scaled time.
    if (skeleton) Advance(engine().Clock().deltaTime * timeScale);
}

void SkeletonAnimation::Draw(const Affine2& worldToScreen, std::vector<render::DrawCommand>& out) const {
    if (skeleton) skeleton->Draw(worldToScreen * transform().LocalToWorld(), out);
}

}  // namespace engine::skeleton
