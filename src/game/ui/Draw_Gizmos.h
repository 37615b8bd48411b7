#pragma once
#include <string>

#include <glm/glm.hpp>

#include "engine/scene/Component.h"

namespace engine {
class ComponentRegistry;
}

// A debug marker: with the root object's gizmo switch on (--gizmos), a solid sphere of radius
// m_Radius in m_Color shows at the object's position (waypoints, spawn points). Otherwise it
// draws nothing and costs nothing.
class Draw_Gizmos : public engine::Component {
public:
    static void Register_Type(engine::ComponentRegistry& registry);

    glm::vec4 m_Color{1.0f, 0.2f, 0.8f, 1.0f};
    float m_Radius = 0.2f;

    std::string type_name() const override { return "Draw_Gizmos"; }

    static bool Is_Enabled();

protected:
    void start() override;
};
