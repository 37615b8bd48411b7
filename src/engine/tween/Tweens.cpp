/*
 * Builds tweens on the current scheduler from small getter and setter closures. The vector
 * shorthands for a transform share one template, while the two height shorthands build float
 * tweens that change y alone. In both cases the getter supplies the start value once the tween
 * starts and the setter receives each new value. Transform tweens and fades get an owner before
 * their handle is returned; plain values and delayed calls get none.
 */
#include "engine/tween/Tweens.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine::tweens {
namespace {
// Dereferences without a check, so every shorthand here needs a running engine: current() is null
// otherwise.
Scheduler& sched() { return *Scheduler::current(); }

// Get reads a vec3 from the transform and Set writes one back. Both are copied into the closures,
// so they must not capture locals of the caller by reference.
template <class Get, class Set>
Tween vec_tween(Transform& t, glm::vec3 to, float duration, Get get, Set set) {
    Ref<Transform> r(&t);
    Tween tw = sched().to(std::function<glm::vec3()>([r, get] { return r ? get(*r.get()) : glm::vec3(0.0f); }),
                          std::function<void(const glm::vec3&)>([r, set](const glm::vec3& v) {
                              // The reference is tested on each call, so a step that finds the
                              // transform gone writes nothing.
                              if (r) set(*r.get(), v);
                          }),
                          to, duration);
    tw.set_owner(t.game_object());
    return tw;
}
}  // namespace

Tween move(Transform& t, glm::vec3 to, float d) {
    return vec_tween(t, to, d, [](Transform& x) { return x.position(); },
                     [](Transform& x, const glm::vec3& v) { x.set_position(v); });
}
Tween move_local(Transform& t, glm::vec3 to, float d) {
    return vec_tween(t, to, d, [](Transform& x) { return x.local_position(); },
                     [](Transform& x, const glm::vec3& v) { x.set_local_position(v); });
}
Tween scale(Transform& t, glm::vec3 to, float d) {
    return vec_tween(t, to, d, [](Transform& x) { return x.local_scale(); },
                     [](Transform& x, const glm::vec3& v) { x.set_local_scale(v); });
}
Tween scale(Transform& t, float to, float d) { return scale(t, glm::vec3(to), d); }
// Each angle is interpolated as a plain number with no shortest-path choice: from 350 to 10 it
// turns back through 180, not forward by 20.
Tween rotate_local(Transform& t, glm::vec3 to, float d) {
    return vec_tween(t, to, d, [](Transform& x) { return x.local_euler_angles(); },
                     [](Transform& x, const glm::vec3& v) { x.set_local_euler_angles(v); });
}

Tween move_y(Transform& t, float y, float d) {
    Ref<Transform> r(&t);
    Tween tw = sched().to(std::function<float()>([r] { return r ? r->position().y : 0.0f; }),
                          std::function<void(float)>([r](float v) {
                              if (!r) return;
                              // The position is read afresh at every step and only y is replaced,
                              // so x and z changes made elsewhere during the tween survive. With
                              // the object at (3, 1, 0) and v = 2 it is set to (3, 2, 0).
                              glm::vec3 p = r->position();
                              p.y = v;
                              r->set_position(p);
                          }),
                          y, d);
    tw.set_owner(t.game_object());
    return tw;
}

// Same scheme as move_y, but in the parent's space, so a moving parent still carries the object
// along.
Tween move_local_y(Transform& t, float y, float d) {
    Ref<Transform> r(&t);
    Tween tw = sched().to(std::function<float()>([r] { return r ? r->local_position().y : 0.0f; }),
                          std::function<void(float)>([r](float v) {
                              if (!r) return;
                              glm::vec3 p = r->local_position();
                              p.y = v;
                              r->set_local_position(p);
                          }),
                          y, d);
    tw.set_owner(t.game_object());
    return tw;
}

// The start is fixed at the call, not read later. With no owner set, a setter that captures an
// object needs set_owner or kill on the returned handle before that object goes.
Tween value(float from, float to, float d, std::function<void(float)> setter) {
    return sched().to(from, to, d, std::move(setter));
}

// Whatever the two accessors capture must live at least as long as owner, since only the owner's
// destruction drops the tween early.
Tween fade(const Object& owner, std::function<float()> get_alpha, std::function<void(float)> set_alpha, float to,
           float d) {
    Tween tw = sched().to(std::move(get_alpha), std::move(set_alpha), to, d);
    tw.set_owner(owner);
    return tw;
}

Tween delayed_call(float delay, std::function<void()> fn, bool unscaled) {
    return sched().delayed_call(delay, std::move(fn), unscaled);
}

}  // namespace engine::tweens
