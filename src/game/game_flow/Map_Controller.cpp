/*
 * Links the root of a world template to its checkpoint manager, end stage and AI waypoints through
 * registered fields, and holds the tool that moves a world's colliders to the ground layer.
 */
#include "game/game_flow/Map_Controller.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "game/ai/Map_Point_AI_Manager.h"
#include "game/game_flow/Check_Point_Manager.h"
#include "game/game_flow/Stage_End_Controller.h"

namespace {
// Counts real changes only: an object already on the layer adds nothing, so a second run over an
// unchanged tree returns 0.
int set_ground_layer(engine::GameObject& go, int ground) {
    int changed = 0;
    if (go.get_component<engine::Collider>() && go.layer() != ground) {
        go.set_layer(ground);
        ++changed;
    }
    // Children are visited even when their parent has no collider.
    for (engine::Transform* child : go.transform().children()) changed += set_ground_layer(child->game_object(), ground);
    return changed;
}
}  // namespace

int Map_Controller::Update_Layer_Ground() {
    return set_ground_layer(game_object(), engine::Layers::ensure("Ground"));
}

void Map_Controller::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Map_Controller>("Map_Controller")
        .field("m_Check_Point_Manager", &Map_Controller::m_Check_Point_Manager)
        .field("m_Stage_End_Controller", &Map_Controller::m_Stage_End_Controller)
        .field("m_Map_Point_AI_Manager", &Map_Controller::m_Map_Point_AI_Manager);
}
