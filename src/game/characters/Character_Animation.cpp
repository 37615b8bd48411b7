/*
 * Feeds the current skin's animator from the runner's movement. Loop_Update reduces the runner's
 * speed to 0 or 10 and keeps it in m_Speed, which Jump reuses. Neither has an effect until
 * Set_Animator has supplied an animator.
 */
#include "game/characters/Character_Animation.h"

#include "engine/scene/template/ComponentRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/Animator.h"
#include "game/characters/Character_Controller.h"

void Character_Animation::Set_Animator(engine::Animator* animator) { m_Anim = animator; }

void Character_Animation::Loop_Update() {
    try {
        engine::Animator* anim = m_Anim.get();
        if (!anim) return;
        const Character_Controller* runner = m_Controller.get();
        m_Speed = runner && runner->Get_Curr_Speed() > 0.0f ? kRunSpeed : 0.0f;
        if (m_Type_Character == Type_Character::Player) engine::Log::info("=====> Speed = ", m_Speed);
        anim->set_float("speed", m_Speed);
    } catch (...) {
        // A broken driver leaves the pose as it is; the frame goes on.
    }
}

void Character_Animation::Jump() {
    engine::Animator* anim = m_Anim.get();
    if (!anim) return;
    anim->set_float("jump", m_Speed);
    anim->set_bool("is_jumpping", true);
    // After a first jump at 0 s and a second at 0.2 s, the first timer would clear the flag at
    // 0.25 s; killing it keeps the flag up until 0.45 s.
    m_Tween_Reset_Jump.kill();
    engine::Ref<Character_Animation> self(this);
    m_Tween_Reset_Jump = engine::Scheduler::current()->delayed_call(kJumpFlagSeconds, [self] {
        // m_Anim is read when the call fires, so after a skin change the flag is cleared on the
        // new animator.
        if (self && self->m_Anim) self->m_Anim->set_bool("is_jumpping", false);
    }, true);
    m_Tween_Reset_Jump.set_owner(*this);
}

void Character_Animation::on_destroy() {
    Base_Update::on_destroy();
    m_Tween_Reset_Jump.kill();
}

void Character_Animation::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Character_Animation>("Character_Animation")
        .field("m_Type_Character", &Character_Animation::m_Type_Character)
        .field("m_Controller", &Character_Animation::m_Controller);
}
