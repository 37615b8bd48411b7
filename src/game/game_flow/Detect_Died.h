#pragma once
#include "engine/scene/Component.h"

namespace engine {
class ComponentRegistry;
}

// A death zone: any runner (player or AI) entering it dies.
class Detect_Died : public engine::Component {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    std::string type_name() const override { return "Detect_Died"; }
    void on_trigger_enter(engine::Collider& other) override;
};
