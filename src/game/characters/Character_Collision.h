#pragma once
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

class Character_Controller;

// Sits on a runner's tagged collider so that triggers can lead back to the runner's body.
class Character_Collision : public engine::Component {
public:
    engine::Ref<Character_Controller> m_Character_Controller;

    Character_Controller* Get_Character_Controller() const { return m_Character_Controller.get(); }

    std::string type_name() const override { return "Character_Collision"; }
};
