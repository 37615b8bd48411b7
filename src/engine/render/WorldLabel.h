#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

class ComponentRegistry;

// Text drawn in the world at its object's position: facing the camera (names over runners)
// or fixed in the object's plane (signs). Pure data; the renderer draws it.
class WorldLabel : public Component {
public:
    // Tells the template registry this type's name and design fields.
    static void register_type(ComponentRegistry& registry);

    std::string type_name() const override { return "WorldLabel"; }

    std::string text;            // UTF-8
    glm::vec4 color{1.0f};                      // RGBA, 0 to 1
    glm::vec4 outline{0.0f, 0.0f, 0.0f, 0.6f};  // RGBA, 0 to 1 (alpha 0: none)
    float height = 0.45f;        // world units per line
    glm::vec3 offset{0.0f};      // from the object's position, world axes
    // false: a sign lying in the object's XY plane, read from its -Z side.
    bool billboard = true;       // faces the camera; false: lies in the object's XY plane
};

}  // namespace engine
