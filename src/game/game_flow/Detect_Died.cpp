/*
 * Marks a runner as dead on trigger entry, reaching it through the collider's Character_Collision;
 * there is no Get_Is_Player test, so the AI runners die here too, and a tagged object without that
 * component is ignored.
 */
#include "game/game_flow/Detect_Died.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "game/characters/Character_Collision.h"
#include "game/characters/Character_Controller.h"

void Detect_Died::on_trigger_enter(engine::Collider& other) {
    if (!other.game_object().compare_tag("Player")) return;
    auto* collision = other.game_object().get_component<Character_Collision>();
    if (Character_Controller* runner = collision ? collision->Get_Character_Controller() : nullptr)
        runner->Set_Is_Died(true);
}

void Detect_Died::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Detect_Died>("Detect_Died");
}
