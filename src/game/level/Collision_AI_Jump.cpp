/*
 * Forwards the entry of a collider tagged Collision_Jump to the linked Laser_Rotate, which passes
 * the release on to its riding trigger. Other colliders, runners included, are ignored, and
 * without a link nothing happens.
 */
#include "game/level/Collision_AI_Jump.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "game/characters/TAG.h"
#include "game/level/Laser_Rotate.h"

void Collision_AI_Jump::on_trigger_enter(engine::Collider& other) {
    // The zone reacts to the platform's tagged collider, not to runners.
    if (!other.game_object().compare_tag(To_String(TAG::Collision_Jump))) return;
    if (m_Laser_Rotate) m_Laser_Rotate->AI_Start_Jump();
}

void Collision_AI_Jump::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Collision_AI_Jump>("Collision_AI_Jump")
        .field("m_Laser_Rotate", &Collision_AI_Jump::m_Laser_Rotate);
}
