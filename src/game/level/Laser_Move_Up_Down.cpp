/*
 * Shuttles a model between two fixed points with one tween at a time. After start places the
 * model, Move_Out and Move_Back each launch the other on completion, so the cycle runs until the
 * tween is killed.
 */
#include "game/level/Laser_Move_Up_Down.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/level/Collision_Change_Parent.h"

void Laser_Move_Up_Down::start() {
    // Any non-zero index swaps the ends: 0 travels from m_Pos_1 to m_Pos_2 first, 1 from m_Pos_2
    // to m_Pos_1.
    engine::Ref<engine::Transform> from = m_Index_Pos_Start != 0 ? m_Pos_2 : m_Pos_1;
    engine::Ref<engine::Transform> to = m_Index_Pos_Start != 0 ? m_Pos_1 : m_Pos_2;
    if (!from || !to || !m_Model_Move) {
        engine::Log::error("Laser_Move_Up_Down '" + game_object().name() + "': missing marker or model; it stays still");
        return;
    }
    // The ends are copied once, so moving a marker later does not change the path.
    m_Pos_Start = from->position();
    m_Pos_Target = to->position();
    m_Model_Move->set_position(m_Pos_Start);
    Move_Out();
}

void Laser_Move_Up_Down::Move_Out() {
    m_Tween_Move.kill();
    if (!m_Model_Move) return;
    engine::Ref<Laser_Move_Up_Down> self(this);
    // m_Speed is passed as the duration: at 2, markers 10 units apart give 5 units per second.
    m_Tween_Move = engine::tweens::move(*m_Model_Move, m_Pos_Target, m_Speed);
    m_Tween_Move.set_ease(engine::Ease::Linear).set_owner(*this).on_complete([self] {
        if (!self) return;
        // Riders are released before the return leg starts; Move_Back has no such call, so
        // arriving at the start end releases nobody.
        if (self->m_Collision_Change_Parent) self->m_Collision_Change_Parent->Start_AI_Move_Out();
        self->Move_Back();
    });
}

void Laser_Move_Up_Down::Move_Back() {
    m_Tween_Move.kill();
    if (!m_Model_Move) return;
    engine::Ref<Laser_Move_Up_Down> self(this);
    m_Tween_Move = engine::tweens::move(*m_Model_Move, m_Pos_Start, m_Speed);
    m_Tween_Move.set_ease(engine::Ease::Linear).set_owner(*this).on_complete([self] {
        if (self) self->Move_Out();
    });
}

void Laser_Move_Up_Down::on_destroy() { m_Tween_Move.kill(); }

void Laser_Move_Up_Down::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Laser_Move_Up_Down>("Laser_Move_Up_Down")
        .field("m_Index_Pos_Start", &Laser_Move_Up_Down::m_Index_Pos_Start)
        .field("m_Pos_1", &Laser_Move_Up_Down::m_Pos_1)
        .field("m_Pos_2", &Laser_Move_Up_Down::m_Pos_2)
        .field("m_Model_Move", &Laser_Move_Up_Down::m_Model_Move)
        .field("m_Speed", &Laser_Move_Up_Down::m_Speed)
        .field("m_Collision_Change_Parent", &Laser_Move_Up_Down::m_Collision_Change_Parent);
}
