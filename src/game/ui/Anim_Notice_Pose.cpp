/*
 * Scales a notice each frame from the animator's time in its "Play" state.
 */
#include "game/ui/Anim_Notice_Pose.h"

#include <algorithm>

#include "engine/render/Animator.h"
#include "engine/render/AnimatorController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/tween/Ease.h"

namespace {
constexpr float kPop = 0.2f;
}

float Anim_Notice_Pose::Scale_At(float time, float length) {
    // Tested first, so in a state shorter than 0.4 s the pop-in wins where the two phases overlap.
    if (time < kPop) return engine::evaluate_ease(engine::Ease::OutBack, std::max(time, 0.0f) / kPop);
    const float left = length - time;
    // In a 1 s state, time 0.9 leaves 0.1 s and gives scale 0.5; past the end the scale stays 0.
    if (left < kPop) return std::max(left, 0.0f) / kPop;
    return 1.0f;
}

void Anim_Notice_Pose::late_update() {
    const engine::Animator* anim = game_object().get_component<engine::Animator>();
    if (!anim || !anim->is_in_state("Play")) return;
    const auto* state = anim->controller().find("Play");
    const float length = state ? state->length : 1.0f;
    transform().set_local_scale(glm::vec3(Scale_At(anim->state_time(), length)));
}

void Anim_Notice_Pose::Register_Type(engine::ComponentRegistry& registry) { registry.add<Anim_Notice_Pose>("Anim_Notice_Pose"); }
