#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class ComponentRegistry;
}

class Character_Controller;

// Sits on a runner's tagged collider so that triggers can lead back to the runner's body.
class Character_Collision : public engine::Component {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    engine::Ref<Character_Controller> m_Character_Controller;

    Character_Controller* Get_Character_Controller() const { return m_Character_Controller.get(); }

    std::string type_name() const override { return "Character_Collision"; }
};
