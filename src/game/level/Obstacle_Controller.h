#pragma once
#include <string>

#include "engine/scene/Component.h"
#include "game/level/Type_Obstacle.h"

namespace engine {
class ComponentRegistry;
}

namespace engine {
class Collider;
}
enum class Type_Effect : int;

// Makes its trigger lethal: any runner that touches it dies on the spot with the chosen effect.
class Obstacle_Controller : public engine::Component {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    Type_Obstacle m_Type_Obstacle = Type_Obstacle::None;
    Type_Effect m_Type_Effect{};  // shown where the runner dies

    void on_trigger_enter(engine::Collider& other) override;

    std::string type_name() const override { return "Obstacle_Controller"; }
};
