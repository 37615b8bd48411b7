#include "game/level/Obstacle_Controller.h"

#include "engine/scene/template/ComponentRegistry.h"
#include "game/characters/Character_Controller.h"
#include "game/level/Collision_Change_Parent.h"

void Obstacle_Controller::on_trigger_enter(engine::Collider& other) {
    // Player and AI runners alike; a runner already dead is left alone by the body itself.
    if (Character_Controller* runner = Collision_Change_Parent::Runner_Of(other))
        runner->Set_Is_Died_By_Obstacle(m_Type_Effect);
}

void Obstacle_Controller::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Obstacle_Controller>("Obstacle_Controller")
        .field("m_Type_Obstacle", &Obstacle_Controller::m_Type_Obstacle)
        .field("m_Type_Effect", &Obstacle_Controller::m_Type_Effect);
}
