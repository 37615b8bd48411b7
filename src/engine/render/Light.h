#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

class ComponentRegistry;

// The sun: a directional light shining along its transform's forward (+Z) axis.
// The renderer uses the first active Light; without one it uses a default sun.
class Light : public Component {
public:
    // Tells the template registry this type's name and design fields.
    static void register_type(ComponentRegistry& registry);

    std::string type_name() const override { return "Light"; }

    glm::vec3 color{1.0f, 0.96f, 0.88f};  // linear RGB, 0 to 1
    float intensity = 1.0f;               // multiplies color, no unit
    bool shadows = true;                  // casts the shadow map
    // Half-size of the square around the camera's target that the shadow map covers.
    float shadow_distance = 28.0f;  // metres
    float shadow_strength = 0.55f;  // how dark shadows are, 0 (none) to 1 (black)
};

}  // namespace engine
