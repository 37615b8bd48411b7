#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class ComponentRegistry;
}

namespace engine {
class Collider;
}
class AI_Controller;
class Bridge_Controller;

// The zone around a tile bridge: AI runners inside it walk the bridge tile by tile instead of
// following waypoints. The player's runner is ignored.
class Bridge_AI_Collision : public engine::Component {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    engine::Ref<Bridge_Controller> bridge_controller;

    void on_trigger_enter(engine::Collider& other) override;
    void on_trigger_exit(engine::Collider& other) override;

    std::string type_name() const override { return "Bridge_AI_Collision"; }

private:
    static AI_Controller* AI_Of(engine::Collider& other);
};
