#pragma once
#include <string>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/game_flow/Type_Map.h"
#include "game/ui/Base_UI.h"

namespace engine {
class ComponentRegistry;
}

class Item_UI_Map;

// The home screen over the waiting race: one entry per world, Play and settings. Picking an open
// world makes it current and sets its race up; Play starts the race. Shown, it hides the idle
// joystick picture of the gameplay layer and redraws every entry; hidden, it shows the picture.
class UI_Home : public Base_UI {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    std::vector<engine::Ref<Item_UI_Map>> m_All_Item_Maps;
    engine::Ref<engine::GameObject> m_Obj_Btn_Fake_Joystick;
    // A run that goes straight to its race: the first opening presses Play itself, once.
    bool m_Is_Play_At_Once = false;

    // The saved key of the first Play of an installation.
    static constexpr const char* kKey_First_Play = "First_Play";

    std::string type_name() const override { return "UI_Home"; }

    // A world entry was clicked: an open world other than the current one becomes current (a
    // finished one starts over); the entries are redrawn and the current world's race is set up
    // again. Clicking the current world does nothing.
    void On_Item_Map_Click(Type_Map type_Map);
    void Update_All_Items();

    void _Btn_Play_On_Click();
    void _Btn_Setting_OnClick();

protected:
    void OnReadyOpenUI() override;
    void on_enable() override;
    void on_disable() override;
};
