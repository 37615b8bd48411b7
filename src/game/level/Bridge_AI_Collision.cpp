/*
 * Gives an AI runner its bridge when it enters the zone and takes it away when it leaves. Both
 * handlers find the AI through AI_Of and ignore colliders that yield none.
 */
#include "game/level/Bridge_AI_Collision.h"

#include "engine/scene/template/ComponentRegistry.h"
#include "game/ai/AI_Controller.h"
#include "game/characters/Character_Controller.h"
#include "game/level/Bridge_Controller.h"
#include "game/level/Collision_Change_Parent.h"

AI_Controller* Bridge_AI_Collision::AI_Of(engine::Collider& other) {
    // The runner test is shared with the riding triggers; a runner without an AI gives null here.
    Character_Controller* runner = Collision_Change_Parent::Runner_Of(other);
    return runner ? runner->Get_AI_Controller() : nullptr;
}

void Bridge_AI_Collision::on_trigger_enter(engine::Collider& other) {
    if (AI_Controller* ai = AI_Of(other)) ai->Set_Is_In_Bridge(bridge_controller.get(), true);
}

void Bridge_AI_Collision::on_trigger_exit(engine::Collider& other) {
    if (AI_Controller* ai = AI_Of(other)) ai->Set_Is_In_Bridge(nullptr, false);
}

void Bridge_AI_Collision::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Bridge_AI_Collision>("Bridge_AI_Collision")
        .field("bridge_controller", &Bridge_AI_Collision::bridge_controller);
}
