#pragma once
#include <string>

namespace engine {
class Animator;
}

// The animator state names the game plays by name, and the calls that play them.
class Animations {
public:
    static inline const std::string Play = "Play";
    static inline const std::string Idle = "Idle";
    static inline const std::string Open = "Open";
    static inline const std::string Name_Anim_Win = "win";

    // Plays the state from its start; nothing without an animator.
    static void Play_Animation(engine::Animator* animator, const std::string& anim);
    static void Play_Animation_Play(engine::Animator* animator) { Play_Animation(animator, Play); }
    static void Play_Animation_Idle(engine::Animator* animator) { Play_Animation(animator, Idle); }
};
