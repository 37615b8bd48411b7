/*
 * Changes the camera height when the player's runner enters or leaves the zone, by starting a
 * tween in Camera_Controller. The zone keeps no record of who is inside.
 */
#include "game/game_flow/Collision_Change_Cam.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "game/characters/Character_Collision.h"
#include "game/characters/Character_Controller.h"
#include "game/foundation/Managers.h"
#include "game/game_flow/Camera_Controller.h"

namespace {
// The tag alone would let AI runners move the camera, so the runner behind the collider is asked
// as well.
bool is_player(engine::Collider& other) {
    if (!other.game_object().compare_tag("Player")) return false;
    auto* collision = other.game_object().get_component<Character_Collision>();
    Character_Controller* runner = collision ? collision->Get_Character_Controller() : nullptr;
    return runner && runner->Get_Is_Player();
}
}  // namespace

// Do_Move_Cam uses just the height of the offset, so its x and z have no effect here.
void Collision_Change_Cam::on_trigger_enter(engine::Collider& other) {
    if (is_player(other))
        if (auto* cam = Managers::Required<Camera_Controller>("camera zones do not move the camera")) cam->Do_Move_Cam(m_Offset_Cams);
}

// Goes to a fixed exit height, not back to the one held before entry.
void Collision_Change_Cam::on_trigger_exit(engine::Collider& other) {
    if (is_player(other))
        if (auto* cam = Managers::Required<Camera_Controller>("camera zones do not move the camera")) cam->Do_Move_Cam(m_Offset_Cam_Exit);
}

void Collision_Change_Cam::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Collision_Change_Cam>("Collision_Change_Cam")
        .field("m_Offset_Cams", &Collision_Change_Cam::m_Offset_Cams)
        .field("m_Offset_Cam_Exit", &Collision_Change_Cam::m_Offset_Cam_Exit);
}
