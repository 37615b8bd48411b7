/*
 * Gives a bubble its icon and lifetime in start, then turns it towards the camera after the
 * frame's updates. The delay tween made in start later creates the scale tween, whose end destroys
 * the object. m_Motion must be set before start runs, since the icon is drawn there once.
 */
#include "game/characters/Canvas_Emoji.h"

#include "engine/scene/template/ComponentRegistry.h"
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/foundation/Data_Manager.h"
#include "game/game_flow/Game_Controller.h"

void Canvas_Emoji::start() {
    if (Data_Manager::Instance) {
        const Data_Emoji* emoji = Data_Manager::Instance->Get_Data_Emoji();
        const int count = emoji ? emoji->Get_Total_Emoji(m_Motion) : 0;
        // Without a data manager or an icon for this mood, the bubble keeps the sprite it has and
        // still runs its course.
        if (count > 0) {
            const std::string& icon = emoji->Get_Icon_Emoji(m_Motion, engine::Random::range(0, count - 1));
            if (engine::SpriteRenderer* sprite = m_Icon.get()) sprite->sprite = icon;
        }
    }
    // A Ref instead of a bare this lets both callbacks notice that the bubble is already gone.
    engine::Ref<Canvas_Emoji> self(this);
    m_Tween_Delay = engine::Scheduler::current()->delayed_call(m_Time_Destroys, [self] {
        if (!self) return;
        self->m_Tween_Scale = engine::tweens::scale(self->transform(), glm::vec3(0.0f), kShrinkSeconds).on_complete([self] {
            if (self) self->scene().destroy(&self->game_object());
        });
    }, true);
    m_Tween_Delay.set_owner(*this);
}

void Canvas_Emoji::Loop_Late_Update() {
    try {
        if (!m_Cam && Game_Controller::Instance) m_Cam = Game_Controller::Instance->Get_Cam_Emoji();
        engine::Transform* cam = m_Cam.get();
        if (!cam) return;
        const glm::vec3 d = cam->position() - transform().position();
        const float flat = std::sqrt(d.x * d.x + d.z * d.z);
        // With the camera at the bubble's own position there is no direction to face.
        if (flat < 1e-5f && std::abs(d.y) < 1e-5f) return;
        // Forward (+Z) at the camera: a turn about Y, then a tilt about X (+Y tips towards +Z).
        const glm::quat yaw = engine::Math::angle_axis(engine::Math::atan2(d.x, d.z), glm::vec3(0.0f, 1.0f, 0.0f));
        // An offset of (0, 5, 5) gives no yaw and a pitch of minus 45 degrees, which raises the
        // forward axis to the camera.
        const glm::quat pitch = engine::Math::angle_axis(-engine::Math::atan2(d.y, flat), glm::vec3(1.0f, 0.0f, 0.0f));
        transform().set_rotation(yaw * pitch);
    } catch (...) {
        // A broken bubble keeps its rotation; the others go on.
    }
}

void Canvas_Emoji::on_destroy() {
    Base_Update::on_destroy();
    m_Tween_Scale.kill();
    m_Tween_Delay.kill();
}

void Canvas_Emoji::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Canvas_Emoji>("Canvas_Emoji")
        .field("m_Motion", &Canvas_Emoji::m_Motion)
        .field("m_Icon", &Canvas_Emoji::m_Icon)
        .field("m_Time_Destroys", &Canvas_Emoji::m_Time_Destroys);
}
