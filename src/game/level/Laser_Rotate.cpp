#include "game/level/Laser_Rotate.h"

#include "engine/scene/template/ComponentRegistry.h"
#include "game/level/Collision_Change_Parent.h"

void Laser_Rotate::start() {
    // The base is sampled once: the turn replaces one axis and keeps the other two as designed.
    m_Base = m_Model_Move ? m_Model_Move->local_euler_angles() : glm::vec3(0.0f);

    m_Tween_Rotate.kill();
    const float end = m_Is_Clock ? m_Start_Angle + 50.0f : m_Start_Angle - 50.0f;
    engine::Ref<Laser_Rotate> self(this);
    // Incremental loops continue from where the last one ended, so the angle keeps growing
    // without a jump back.
    m_Tween_Rotate = engine::Scheduler::current()->to(m_Start_Angle, end, m_Speed, [self](float a) {
        if (self) self->Apply_Angle(a);
    });
    m_Tween_Rotate.set_ease(engine::Ease::Linear).set_loops(-1, engine::LoopType::Incremental).set_owner(*this);
    // Show the start angle now rather than the base for the frame before the turn advances.
    Apply_Angle(m_Start_Angle);
}

void Laser_Rotate::Apply_Angle(float angle) {
    if (m_Model_Move) m_Model_Move->set_local_euler_angles(Replace_Axis(m_Base, m_Type_Direction, angle));
    if (!m_List_Rotate.empty()) Update_Rotate(m_Base, angle);
}

void Laser_Rotate::Update_Rotate(glm::vec3 ros, float y) {
    const glm::vec3 angles = Replace_Axis(ros, m_Type_Direction, y);
    for (auto& t : m_List_Rotate)
        if (t) t->set_local_euler_angles(angles);
}

void Laser_Rotate::AI_Start_Jump() {
    if (m_Collision_Change_Parent) m_Collision_Change_Parent->Start_AI_Move_Out();
}

void Laser_Rotate::on_destroy() { m_Tween_Rotate.kill(); }

void Laser_Rotate::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Laser_Rotate>("Laser_Rotate")
        .field("m_Model_Move", &Laser_Rotate::m_Model_Move)
        .field("m_Speed", &Laser_Rotate::m_Speed)
        .field("m_Type_Direction", &Laser_Rotate::m_Type_Direction)
        .field("m_Is_Clock", &Laser_Rotate::m_Is_Clock)
        .field("m_Start_Angle", &Laser_Rotate::m_Start_Angle)
        .field("m_Collision_Change_Parent", &Laser_Rotate::m_Collision_Change_Parent)
        .field("m_List_Rotate", &Laser_Rotate::m_List_Rotate);
}
