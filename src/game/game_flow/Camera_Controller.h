#pragma once
#include <glm/glm.hpp>

#include "engine/render/CameraRig.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/foundation/Singleton.h"

namespace engine {
class ComponentRegistry;
}

// Owns the follow camera rig. The game only ever changes the height of the rig's follow offset
// (behind and above the followed runner, in world axes), smoothly. Without a rig (headless tests)
// the offset is kept here. On top of that it tells the rig where the followed runner last stood,
// so that a fall into a pit is watched from above rather than followed down.
class Camera_Controller : public Singleton<Camera_Controller> {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    engine::Ref<engine::CameraRig> m_VirtualCamera;
    // The usual offset, kept for the scene's reference; no operation reads it.
    glm::vec3 m_Pos_Cam_Default{0.0f, 5.0f, -10.0f};

    glm::vec3 Get_Follow_Offset() const;
    void Set_Follow_Offset(glm::vec3 offset);

    // Tweens the offset's height to pos.y over 0.5 s (linear, game clock); x and z stay as they
    // were when the change began. Overlapping changes both write until they end.
    void Do_Move_Cam(glm::vec3 pos);

protected:
    void late_update() override;

private:
    glm::vec3 m_Follow_Offset{0.0f, 5.0f, -10.0f};
    // Height of the ground the followed runner last stood on.
    float m_Ground_Height = 0.0f;
    bool m_Has_Ground = false;
};
