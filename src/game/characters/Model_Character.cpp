/*
 * Ties a skin's animator events to the footstep sound and puts emoji bubbles over the runner's
 * head. Both the event handler and the delayed unlock hold a Ref to this component and test it
 * before use, since either may fire after the skin has been replaced.
 */
#include "game/characters/Model_Character.h"

#include "engine/scene/template/ComponentRegistry.h"
#include "engine/core/Trace.h"
#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/audio/SoundController.h"
#include "game/characters/Canvas_Emoji.h"
#include "game/characters/Character_Controller.h"
#include "game/foundation/Data_Manager.h"
#include "game/foundation/MyExtensions.h"
#include "game/foundation/Type_Emotion.h"

// An animator assigned in the scene still has to pass through Set_Animator, which attaches the
// event handler; the field alone would leave the footsteps silent.
void Model_Character::awake() { Set_Animator(m_Animator.get()); }

void Model_Character::Set_Animator(engine::Animator* animator) {
    m_Animator = animator;
    if (!animator) return;
    // The running cycle names its foot contacts "step".
    engine::Ref<Model_Character> self(this);
    animator->set_event_handler([self](std::string_view event) {
        if (self && event == "step") self->Run();
    });
}

void Model_Character::Run() {
    if (m_Is_Player) SoundController::Play_Sounds(Type_Sound::Character_Run);
}

void Model_Character::Play_Anim_Emoji(Type_Emotion type_Motion) {
    const Character_Controller* runner = game_object().get_component_in_parent<Character_Controller>();
    const std::string who = runner ? runner->game_object().name() : game_object().name();
    // A dropped request is traced but doesn't extend the lock: with bubbles asked for at 0 s and
    // 1.5 s, the second is dropped and the lock still ends at 2 s.
    if (m_Is_Playing_Emotion) {
        engine::Trace::event("emoji", {{"runner", who}, {"emotion", static_cast<int>(type_Motion)}, {"shown", false}});
        return;
    }
    m_Is_Playing_Emotion = true;
    m_Tween_Emotion.kill();
    engine::Ref<Model_Character> self(this);
    m_Tween_Emotion = engine::Scheduler::current()->delayed_call(kEmotionLock, [self] {
        if (self) self->m_Is_Playing_Emotion = false;
    }, true);
    m_Tween_Emotion.set_owner(*this);
    engine::Trace::event("emoji", {{"runner", who}, {"emotion", static_cast<int>(type_Motion)}, {"shown", true}});

    // The lock is already taken here, so a skin without an anchor or template still drops requests
    // for the next 2 s.
    engine::Transform* anchor = m_Pos_Canvas_Emoji.get();
    if (!anchor) return;
    // Clears the previous bubble so that the anchor holds one at a time.
    MyExtensions::Destroy_All_Children(anchor);
    const engine::Template* bubble =
        Data_Manager::Instance ? Data_Manager::Resolve_Template(Data_Manager::Instance->Get_Data_Emoji()->Get_Pref_Canvas_Emoji())
                               : nullptr;
    if (!bubble) return;
    engine::GameObject& copy = scene().instantiate(*bubble, anchor, glm::vec3(0.0f));
    if (auto* emoji = copy.get_component<Canvas_Emoji>()) emoji->m_Motion = type_Motion;
}

void Model_Character::on_destroy() { m_Tween_Emotion.kill(); }

void Model_Character::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Model_Character>("Model_Character")
        .field("m_Is_Player", &Model_Character::m_Is_Player)
        .field("m_Animator", &Model_Character::m_Animator)
        .field("m_Pos_Canvas_Emoji", &Model_Character::m_Pos_Canvas_Emoji);
}
