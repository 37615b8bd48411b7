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
class Laser_Rotate;

// A zone that a turning platform's tagged collider sweeps into: it releases the AIs standing on
// that platform, so that they walk off where the platform has turned into place.
class Collision_AI_Jump : public engine::Component {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    engine::Ref<Laser_Rotate> m_Laser_Rotate;  // may be empty

    void on_trigger_enter(engine::Collider& other) override;

    std::string type_name() const override { return "Collision_AI_Jump"; }
};
