/*
 * Builds ready-made tweens for transforms, UI parts and cameras. Each shortcut captures a raw
 * pointer in a getter and a setter, asks the manager of the object's own engine for a tween, and
 * passes the result through Bound. The link set there is what makes the raw pointer usable: a
 * tween checks it before it seeks and ends itself when the object is gone. MakeWait lets a
 * coroutine wait for such a handle.
 */
#pragma once
// Tweens of engine objects: each is linked to its object (it dies with it) and targets it (so
// KillTarget(&object) stops it). Durations in seconds; the manager's default ease applies.
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/Camera.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::tween {

// co_await handle: resumes once the tween has completed or was killed.
template <class Self>
WaitAwaiter MakeWait(const BasicTweenHandle<Self>& handle) {
    // The handle is captured by value, so the wait does not depend on the caller's variable
    // staying in scope.
    return UntilHolds([handle] { return !handle.IsActive(); });
}

inline TweenManager& TweensOf(const GameObject& o) { return o.engine().Tweens(); }

// The owner decides how long the tween lives, while the target is just an address to compare.
// Component shortcuts link the component but target its GameObject, so KillTarget must be given
// the GameObject, not the component.
inline TweenHandle Bound(TweenHandle h, const Object& owner, const void* target) {
    h.SetLink(owner).SetTarget(target);
    return h;
}

// The position is read when the tween starts, after any delay, not when this is called. In a
// sequence the move therefore begins wherever the earlier steps left the object.
inline TweenHandle Move(GameObject& o, Vec3 to, float duration) {
    Transform* t = &o.transform();
    return Bound(TweensOf(o).To<Vec3>([t] { return t->Position(); }, [t](Vec3 v) { t->SetPosition(v); }, to, duration),
                 o, &o);
}
inline TweenHandle LocalMove(GameObject& o, Vec3 to, float duration) {
    Transform* t = &o.transform();
    return Bound(
        TweensOf(o).To<Vec3>([t] { return t->LocalPosition(); }, [t](Vec3 v) { t->SetLocalPosition(v); }, to, duration),
        o, &o);
}
inline TweenHandle Scale(GameObject& o, Vec3 to, float duration) {
    Transform* t = &o.transform();
    return Bound(
        TweensOf(o).To<Vec3>([t] { return t->LocalScale(); }, [t](Vec3 v) { t->SetLocalScale(v); }, to, duration), o,
        &o);
}
inline TweenHandle Scale(GameObject& o, float to, float duration) { return Scale(o, Vec3{to, to, to}, duration); }
// The angle is tweened as a plain number with no search for the shorter way round: from 350 to 10
// it turns back through 340 degrees.
inline TweenHandle Rotate(GameObject& o, float degrees, float duration) {
    Transform* t = &o.transform();
    return Bound(TweensOf(o).To<float>([t] { return t->LocalRotation(); }, [t](float v) { t->SetLocalRotation(v); },
                                       degrees, duration),
                 o, &o);
}
inline TweenHandle Jump(GameObject& o, Vec3 to, float power, int jumps, float duration) {
    Transform* t = &o.transform();
    return Bound(
        TweensOf(o).Jump([t] { return t->Position(); }, [t](Vec3 v) { t->SetPosition(v); }, to, power, jumps, duration),
        o, &o);
}
inline TweenHandle AnchorMove(ui::RectTransform& r, Vec2 to, float duration) {
    ui::RectTransform* p = &r;
    return Bound(
        TweensOf(r.gameObject())
            .To<Vec2>([p] { return p->anchoredPosition; }, [p](Vec2 v) { p->anchoredPosition = v; }, to, duration),
        r, &r.gameObject());
}
inline TweenHandle Fade(ui::Graphic& g, float alpha, float duration) {
    ui::Graphic* p = &g;
    return Bound(TweensOf(g.gameObject())
                     .To<float>([p] { return p->color.a; }, [p](float a) { p->color.a = a; }, alpha, duration),
                 g, &g.gameObject());
}
// Writes the whole colour including alpha, so running it together with Fade on the same graphic
// makes both write color.a.
inline TweenHandle ColorTo(ui::Graphic& g, Color to, float duration) {
    ui::Graphic* p = &g;
    return Bound(
        TweensOf(g.gameObject()).To<Color>([p] { return p->color; }, [p](Color c) { p->color = c; }, to, duration), g,
        &g.gameObject());
}
inline TweenHandle Fade(ui::CanvasGroup& g, float alpha, float duration) {
    ui::CanvasGroup* p = &g;
    return Bound(
        TweensOf(g.gameObject()).To<float>([p] { return p->alpha; }, [p](float a) { p->alpha = a; }, alpha, duration),
        g, &g.gameObject());
}
// Nothing here limits the value to the range up to `amount`; an ease such as OutBack passes the
// end value before it settles.
inline TweenHandle FillTo(ui::Image& img, float amount, float duration) {
    ui::Image* p = &img;
    return Bound(TweensOf(img.gameObject())
                     .To<float>([p] { return p->fillAmount; }, [p](float v) { p->fillAmount = v; }, amount, duration),
                 img, &img.gameObject());
}
// Goes through SetValue rather than a field, so whatever the slider does on that call happens at
// each rendered step.
inline TweenHandle SliderTo(ui::Slider& s, float value, float duration) {
    ui::Slider* p = &s;
    return Bound(TweensOf(s.gameObject())
                     .To<float>([p] { return p->value(); }, [p](float v) { p->SetValue(v); }, value, duration),
                 s, &s.gameObject());
}
inline TweenHandle OrthoSize(render::Camera& cam, float size, float duration) {
    render::Camera* p = &cam;
    return Bound(
        TweensOf(cam.gameObject())
            .To<float>([p] { return p->orthographicSize; }, [p](float v) { p->orthographicSize = v; }, size, duration),
        cam, &cam.gameObject());
}

}  // namespace engine::tween
