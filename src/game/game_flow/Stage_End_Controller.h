#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"

namespace engine {
class ComponentRegistry;
}

// The end portal of a world: the effects around the end and the portal itself. Starting an
// effect shows its object and plays its particles from the beginning.
class Stage_End_Controller : public engine::Component {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    std::vector<engine::Ref<engine::GameObject>> m_All_Effect;  // entries may be empty
    engine::Ref<engine::GameObject> m_Effect_Portal;

    std::string type_name() const override { return "Stage_End_Controller"; }

    void Set_Is_End_Map();  // activates every end effect that exists
    void Open_Potal();      // activates the portal effect
    glm::vec3 Get_Pos_Postal() const;
};
