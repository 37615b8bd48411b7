/*
 * Compares each frame with the values stored at the last draw to decide on a new one.
 */
#include "engine/render/ShadowCadence.h"

namespace engine {

bool ShadowCadence::next_frame(glm::vec3 centre, glm::vec3 sun_dir, float half) {
    ++age_;
    // Distance counts from the last drawn centre, so slow drift adds up: with half 50, over 5
    // units redraws.
    const bool due = !drawn_ || age_ >= interval || sun_dir != sun_dir_ || half != half_ ||
                     glm::length(centre - centre_) > kJumpShare * half;
    if (!due) return false;
    drawn_ = true;
    age_ = 0;
    centre_ = centre;
    sun_dir_ = sun_dir;
    half_ = half;
    return true;
}

}  // namespace engine
