/*
 * Swings a model about one axis by chaining quarter swings, each started when the one before
 * completes. start() stores the model's rest angles and sets the first pose, Rotate_Init falls to
 * angle 0, and Loop then goes out and back and calls itself for the other side. All quarters share
 * m_Tween_Rotate, so killing that one handle stops the motion.
 */
#include "game/level/Obstacle_Ball.h"

#include "engine/scene/template/ComponentRegistry.h"

#include <cmath>

void Obstacle_Ball::start() {
    // Kept once, because every later pose is built from these angles with a single axis replaced;
    // the other two never drift.
    m_Ros = m_Model_Rotate ? m_Model_Rotate->local_euler_angles() : glm::vec3(0.0f);
    Update_Angle(m_Angle_Init);
    Rotate_Init();
}

void Obstacle_Ball::Update_Angle(float angle) {
    if (m_Model_Rotate) m_Model_Rotate->set_local_euler_angles(Replace_Axis(m_Ros, m_Type_Direction, angle));
}

float Obstacle_Ball::Quarter_Duration(float amplitude) const {
    // A swing of no amplitude takes no time, whatever the speed (0 / 0 would be NaN).
    if (amplitude == 0.0f) return 0.0f;
    // With m_Speed 5, a fall from 30 to 0 lasts 6 s and a swing from 0 to -60 lasts 12 s.
    return std::fabs(amplitude) / m_Speed;
}

engine::Tween Obstacle_Ball::Swing(float from, float to, engine::Ease ease) {
    engine::Ref<Obstacle_Ball> self(this);
    engine::Tween t = engine::Scheduler::current()->to(from, to, Quarter_Duration(to - from), [self](float a) {
        if (self) self->Update_Angle(a);
    });
    t.set_ease(ease).set_owner(*this);
    return t;
}

void Obstacle_Ball::Rotate_Init() {
    m_Tween_Rotate.kill();
    engine::Ref<Obstacle_Ball> self(this);
    // Slow at the start, fastest at the bottom.
    m_Tween_Rotate = Swing(m_Angle_Init, 0.0f, engine::Ease::InQuad);
    m_Tween_Rotate.on_complete([self] {
        // A start above 0 goes to m_Angle_Start first; a start at or below 0 goes to m_Angle_End.
        if (self) self->Loop(self->m_Angle_Init > 0.0f);
    });
}

void Obstacle_Ball::Loop(bool is_Left) {
    const float target = is_Left ? m_Angle_Start : m_Angle_End;
    m_Tween_Rotate.kill();
    engine::Ref<Obstacle_Ball> self(this);
    // Out: fastest at the bottom, stopping at the turning point; back: the mirror image.
    m_Tween_Rotate = Swing(0.0f, target, engine::Ease::OutQuad);
    m_Tween_Rotate.on_complete([self, target, is_Left] {
        if (!self) return;
        self->m_Tween_Rotate.kill();
        self->m_Tween_Rotate = self->Swing(target, 0.0f, engine::Ease::InQuad);
        // Flipping the side only after the return to 0 makes the next swing begin where this one
        // ended.
        self->m_Tween_Rotate.on_complete([self, is_Left] {
            if (self) self->Loop(!is_Left);
        });
    });
}

void Obstacle_Ball::on_destroy() { m_Tween_Rotate.kill(); }

void Obstacle_Ball::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Obstacle_Ball>("Obstacle_Ball")
        .field("m_Angle_Init", &Obstacle_Ball::m_Angle_Init)
        .field("m_Angle_Start", &Obstacle_Ball::m_Angle_Start)
        .field("m_Angle_End", &Obstacle_Ball::m_Angle_End)
        .field("m_Speed", &Obstacle_Ball::m_Speed)
        .field("m_Model_Rotate", &Obstacle_Ball::m_Model_Rotate)
        .field("m_Type_Direction", &Obstacle_Ball::m_Type_Direction);
}
