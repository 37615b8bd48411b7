/*
 * Registers the one design field, the link that leads from a collider to its runner.
 */
#include "game/characters/Character_Collision.h"

#include "engine/scene/template/ComponentRegistry.h"
#include "game/characters/Character_Controller.h"

void Character_Collision::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Character_Collision>("Character_Collision")
        .field("m_Character_Controller", &Character_Collision::m_Character_Controller);
}
