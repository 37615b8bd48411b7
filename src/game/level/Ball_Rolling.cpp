#include "game/level/Ball_Rolling.h"

#include "engine/core/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "game/level/Ball_Controller.h"

void Ball_Rolling::start() { Loop_Spawn_Ball(); }

void Ball_Rolling::Loop_Spawn_Ball() {
    if (!m_Pref_Ball || !m_Pos_End) {
        // A spawner without a ball or a destination would pile balls up where they appear.
        engine::Log::error("Ball_Rolling '" + game_object().name() + "': no ball template or end marker; no balls released");
        return;
    }
    engine::GameObject& ball = scene().instantiate(*m_Pref_Ball, &transform(), glm::vec3(0.0f));
    // The end marker is read at each release, so a moving marker changes later balls only.
    if (auto* controller = ball.get_component<Ball_Controller>()) controller->Set_Data(m_Pos_End->position(), m_Speed_Ball);

    m_Tween_Delay.kill();
    engine::Ref<Ball_Rolling> self(this);
    m_Tween_Delay = engine::tweens::delayed_call(
        m_Time_Delay,
        [self] {
            if (self) self->Loop_Spawn_Ball();
        },
        true);
    m_Tween_Delay.set_owner(*this);
}

void Ball_Rolling::on_destroy() { m_Tween_Delay.kill(); }

void Ball_Rolling::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Ball_Rolling>("Ball_Rolling")
        .field("m_Pref_Ball", &Ball_Rolling::m_Pref_Ball)
        .field("m_Pos_End", &Ball_Rolling::m_Pos_End)
        .field("m_Time_Delay", &Ball_Rolling::m_Time_Delay)
        .field("m_Speed_Ball", &Ball_Rolling::m_Speed_Ball);
}
