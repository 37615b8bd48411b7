/*
 * Starts an animator state by name, or does nothing without an animator.
 */
#include "game/characters/Animations.h"

#include "engine/render/Animator.h"

void Animations::Play_Animation(engine::Animator* animator, const std::string& anim) {
    if (animator) animator->play(anim, 0.0f);
}
