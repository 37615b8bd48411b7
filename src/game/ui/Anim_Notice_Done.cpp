/*
 * Ends a notice when its animation reports completion. awake() hooks the animator's events, and
 * _Anim_Done hides the object and passes the reward case on to UI_Notice.
 */
#include "game/ui/Anim_Notice_Done.h"

#include "engine/render/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "game/ui/UI_Notice.h"

void Anim_Notice_Done::awake() {
    engine::Animator* anim = game_object().get_component<engine::Animator>();
    if (!anim) return;
    engine::Ref<Anim_Notice_Done> self(this);
    anim->set_event_handler([self](std::string_view event) {
        // Other animation events are ignored.
        if (self && event == "_Anim_Done") self->_Anim_Done();
    });
}

void Anim_Notice_Done::_Anim_Done() {
    game_object().set_active(false);
    // Runs after the hiding, so UI_Notice's callback finds this notice already inactive.
    if (m_UI_Notice && m_Type_Notice == Type_Notice::Receive_Reward) m_UI_Notice->Anim_Notice_Done();
}

void Anim_Notice_Done::Register_Type(engine::ComponentRegistry& registry) {
    registry.add_enum<Type_Notice>("Type_Notice", kType_Notice_Names);
    registry.add<Anim_Notice_Done>("Anim_Notice_Done")
        .field("m_UI_Notice", &Anim_Notice_Done::m_UI_Notice)
        .field("m_Type_Notice", &Anim_Notice_Done::m_Type_Notice);
}
