#pragma once
#include <functional>
#include <glm/glm.hpp>

#include "engine/tween/Scheduler.h"

namespace engine {
class Transform;
class Object;
}

// Shorthands on the current scheduler. Transform tweens read their start value when they start
// and are linked to the transform's object, so they die with it.
namespace engine::tweens {

Tween move(Transform& t, glm::vec3 to, float duration);
Tween move_local(Transform& t, glm::vec3 to, float duration);
Tween move_y(Transform& t, float y, float duration);
Tween move_local_y(Transform& t, float y, float duration);
Tween scale(Transform& t, glm::vec3 to, float duration);
Tween scale(Transform& t, float to, float duration);
// Interpolates the local Euler angles as written (past 360 included).
Tween rotate_local(Transform& t, glm::vec3 euler_to, float duration);
Tween value(float from, float to, float duration, std::function<void(float)> setter);
// The colour-alpha hook: any alpha that can be read and written, owned by owner.
Tween fade(const Object& owner, std::function<float()> get_alpha, std::function<void(float)> set_alpha, float to,
           float duration);
Tween delayed_call(float delay, std::function<void()> fn, bool unscaled = false);

}  // namespace engine::tweens
