#include "game/game_flow/Map_Controller.h"

#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Transform.h"

namespace {
int set_ground_layer(engine::GameObject& go, int ground) {
    int changed = 0;
    if (go.get_component<engine::Collider>() && go.layer() != ground) {
        go.set_layer(ground);
        ++changed;
    }
    for (engine::Transform* child : go.transform().children()) changed += set_ground_layer(child->game_object(), ground);
    return changed;
}
}  // namespace

int Map_Controller::Update_Layer_Ground() {
    return set_ground_layer(game_object(), engine::Layers::ensure("Ground"));
}
