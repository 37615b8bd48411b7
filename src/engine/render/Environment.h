#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/scene/Component.h"

namespace engine {

class ComponentRegistry;

// Sky gradient, ambient light and distance fog of the view, and the void below the course. The
// renderer uses the first active Environment; without one it uses the defaults of Values.
// The void: a surface that lies deeper than void_top sinks into void_color, fully at void_depth
// below it (and fog out there turns to the void's colour too), so that a drop reads as deep and
// dark. A void_depth of 0 switches it off.
class Environment : public Component {
public:
    // Tells the template registry this type's name and design fields.
    static void register_type(ComponentRegistry& registry);

    struct Values {
        glm::vec3 sky_top{0.27f, 0.52f, 0.93f};
        glm::vec3 sky_horizon{0.78f, 0.90f, 1.0f};
        glm::vec3 sky_bottom{0.55f, 0.72f, 0.92f};
        glm::vec3 ambient_sky{0.62f, 0.70f, 0.85f};
        glm::vec3 ambient_ground{0.42f, 0.38f, 0.36f};
        glm::vec3 fog_color{0.78f, 0.88f, 0.99f};
        float fog_start = 45.0f;
        float fog_end = 170.0f;
        glm::vec3 void_color{0.1f, 0.12f, 0.2f};
        float void_top = 0.0f;    // world height
        float void_depth = 0.0f;  // units below void_top to reach the full colour
    };

    std::string type_name() const override { return "Environment"; }

    // Colours in linear RGB, 0 to 1; fog distances in metres along the view.
    glm::vec3 sky_top = Values{}.sky_top;
    glm::vec3 sky_horizon = Values{}.sky_horizon;
    glm::vec3 sky_bottom = Values{}.sky_bottom;
    glm::vec3 ambient_sky = Values{}.ambient_sky;
    glm::vec3 ambient_ground = Values{}.ambient_ground;
    glm::vec3 fog_color = Values{}.fog_color;
    float fog_start = Values{}.fog_start;
    float fog_end = Values{}.fog_end;
    glm::vec3 void_color = Values{}.void_color;
    float void_top = Values{}.void_top;
    float void_depth = Values{}.void_depth;

    Values values() const {
        return {sky_top,   sky_horizon, sky_bottom, ambient_sky, ambient_ground, fog_color,
                fog_start, fog_end,     void_color, void_top,    void_depth};
    }
};

}  // namespace engine
