/*
 * Keeps an object shuttling between two local heights by chaining tweens. Each finished move
 * starts a pause, and each finished pause calls Move_To for the opposite end, so the cycle feeds
 * itself until on_destroy kills both handles.
 */
#include "game/level/Obj_Moving.h"

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

void Obj_Moving::start() {
    // Local x and z become 0 as well, so the sideways placement has to come from the parent.
    transform().set_local_position(glm::vec3(0.0f, m_Pos_Y_Start, 0.0f));
    Move_To(m_Pos_Y_End, true);
}

void Obj_Moving::Move_To(float height, bool toward_end) {
    m_Tween_Move_Y.kill();
    engine::Ref<Obj_Moving> self(this);
    m_Tween_Move_Y = engine::tweens::move_local_y(transform(), height, kMoveDuration);
    // toward_end travels through both callbacks to tell which end was reached; the Ref stops them
    // once the component is gone.
    m_Tween_Move_Y.set_ease(engine::Ease::Linear).set_owner(*this).on_complete([self, toward_end] {
        if (!self) return;
        self->m_Tween_Delay.kill();
        self->m_Tween_Delay = engine::tweens::delayed_call(
            self->m_Time_Delay,
            [self, toward_end] {
                if (!self) return;
                if (toward_end)
                    self->Move_To(self->m_Pos_Y_Start, false);
                else
                    self->Move_To(self->m_Pos_Y_End, true);
            },
            true);
        self->m_Tween_Delay.set_owner(*self);
    });
}

void Obj_Moving::on_destroy() {
    m_Tween_Move_Y.kill();
    m_Tween_Delay.kill();
}

void Obj_Moving::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Obj_Moving>("Obj_Moving")
        .field("m_Time_Delay", &Obj_Moving::m_Time_Delay)
        .field("m_Pos_Y_Start", &Obj_Moving::m_Pos_Y_Start)
        .field("m_Pos_Y_End", &Obj_Moving::m_Pos_Y_End);
}
