#pragma once
#include "engine/scene/Ref.h"
#include "engine/tween/Scheduler.h"
#include "game/characters/Type_Character.h"
#include "game/foundation/Base_Update.h"

namespace engine {
class ComponentRegistry;
class Animator;
}
class Character_Controller;

// A runner's animation driver: every frame it gives the skin's animator a "speed" of 10 while
// the runner moves and 0 while it stands. The body's own movement step writes "speed" too (the
// length of the move input); whichever the dispatcher runs last is what the animator sees, and
// both are above zero exactly while the runner is steered.
class Character_Animation : public Base_Update {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    Type_Character m_Type_Character = Type_Character::AI;
    engine::Ref<engine::Animator> m_Anim;  // the current skin's animator
    engine::Ref<Character_Controller> m_Controller;
    float m_Speed = 0.0f;                  // last speed given to the animator: 0 or 10
    engine::Tween m_Tween_Reset_Jump;

    static constexpr float kRunSpeed = 10.0f;
    static constexpr float kJumpFlagSeconds = 0.25f;

    void Loop_Update() override;
    // The jump parameters: "jump" = the current speed, "is_jumpping" for 0.25 s.
    void Jump();
    void Set_Animator(engine::Animator* animator);

    std::string type_name() const override { return "Character_Animation"; }

protected:
    void on_destroy() override;
};
