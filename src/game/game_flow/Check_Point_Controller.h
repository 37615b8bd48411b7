#pragma once
#include <glm/glm.hpp>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace engine {
class ComponentRegistry;
}

namespace engine {
class Collider;
}

// One checkpoint gate. Passing it while armed raises the current level by one; only the player's
// runner counts. It ignores everything for its first 2 s.
class Check_Point_Controller : public engine::Component {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    bool m_Is_Active_Check_Point = false;
    engine::Ref<engine::Collider> m_Collider;
    engine::Ref<engine::Transform> m_Pos_Spawn;
    engine::Ref<engine::Transform> m_Pos_Effect;
    bool m_Is_End_Map = false;

    // Runtime.
    bool m_Is_Ready_Collision = false;

    std::string type_name() const override { return "Check_Point_Controller"; }

    void Set_Active_Check_Point(bool is_Active);
    bool Get_Is_Active_Check_Point() const { return m_Is_Active_Check_Point; }
    glm::vec3 Get_Pos_Spawn() const;
    glm::vec3 Get_Pos_Effect() const;

    void on_trigger_enter(engine::Collider& other) override;

protected:
    void start() override;
};
