#pragma once
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace engine {
class ComponentRegistry;
}

class AI_Controller;
class Character_Controller;

// The player's overtaking check: the rivals ahead are listed when steering starts and after each
// restart; every frame the player steers, rivals that died leave the list and rivals the player
// got past leave it too, with one happy bubble for however many were passed in that frame. A
// rival counts once until the list is filled again.
class Player_Controller : public engine::Component {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    engine::Ref<Character_Controller> m_Character_Controller;
    std::vector<engine::Ref<AI_Controller>> m_All_AI_Check_Happy;

    // Refills the list with the live rivals ahead of the player.
    void On_Mouse_Down();
    // The overtaking check, only while the player steers.
    void Check_Happy();
    // Runs the check; this component's update calls it every frame.
    void Loop_Check_Emotion() { Check_Happy(); }
    // Drops rivals that are gone or dead.
    void Refresh_Data_AI_Check_Happy();
    // Drops rivals now behind the player; true when any was dropped.
    bool Check_Pass_AI();

    std::string type_name() const override { return "Player_Controller"; }

protected:
    void update() override { Loop_Check_Emotion(); }
};
