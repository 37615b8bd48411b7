/*
 * Holds the follow offset, tweens its height on request and gives the rig a floor height in the
 * late pass. Offset reads and writes go through one getter and one setter, which use the rig when
 * there is one.
 */
#include "game/game_flow/Camera_Controller.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/tween/Scheduler.h"
#include "game/characters/Character_Controller.h"

glm::vec3 Camera_Controller::Get_Follow_Offset() const {
    return m_VirtualCamera ? m_VirtualCamera->get_follow_offset() : m_Follow_Offset;
}

void Camera_Controller::Set_Follow_Offset(glm::vec3 offset) {
    // Stored even when a rig takes the value, so the getter still has the last set offset if the
    // rig is gone.
    m_Follow_Offset = offset;
    if (m_VirtualCamera) m_VirtualCamera->set_follow_offset(offset);
}

void Camera_Controller::Do_Move_Cam(glm::vec3 pos) {
    const glm::vec3 start = Get_Follow_Offset();
    // The tween's callback checks this reference before writing, as the controller may be
    // destroyed meanwhile.
    engine::Ref<Camera_Controller> self(this);
    engine::Scheduler::current()
        ->to(start.y, pos.y, 0.5f,
             [self, start](float value) {
                 if (self) self->Set_Follow_Offset(glm::vec3(start.x, value, start.z));
             })
        .set_ease(engine::Ease::Linear)
        .set_owner(*this);
}

void Camera_Controller::late_update() {
    engine::CameraRig* rig = m_VirtualCamera.get();
    engine::Transform* followed = rig ? rig->follow() : nullptr;
    auto* runner = followed ? followed->game_object().get_component<Character_Controller>() : nullptr;
    if (!runner) return;
    // Jumps still lift the view; only a drop below the last footing is held until the runner lands.
    if (runner->Get_Is_Ground() && !runner->Get_Is_Died()) {
        m_Ground_Height = followed->position().y;
        m_Has_Ground = true;
    }
    // A runner who stood at height 3 and drops to -5 leaves the floor at 3.
    if (m_Has_Ground) rig->set_follow_floor(m_Ground_Height);
}

void Camera_Controller::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Camera_Controller>("Camera_Controller")
        .field("m_VirtualCamera", &Camera_Controller::m_VirtualCamera)
        .field("m_Pos_Cam_Default", &Camera_Controller::m_Pos_Cam_Default);
}
