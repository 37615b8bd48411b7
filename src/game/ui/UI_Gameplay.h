#pragma once
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Scheduler.h"
#include "game/ui/Base_UI.h"

namespace engine {
class ComponentRegistry;
}

class Character_Controller;
namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

// The screen of a race: the world's name, the progress through its levels, the jump, pause and
// skip-level buttons. Its progress is refreshed whenever it opens and at every level change.
// While it is open the Pause action (Escape, a gamepad's Start) works the pause button, and
// closes the pause screen again when that is open.
class UI_Gameplay : public Base_UI {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    engine::Ref<Character_Controller> m_Character_Controller;
    engine::Ref<engine::GameObject> m_Btn_Skip_Level;
    engine::Ref<engine::ui::Text> m_Txt_World;
    engine::Ref<engine::ui::Slider> m_Progress;
    engine::Ref<engine::ui::Text> m_Txt_Progress;

    std::string type_name() const override { return "UI_Gameplay"; }

    // "World " + (world + 1); "Progress: " + L + "/" + N with L = saved level + 1 and N the
    // checkpoint count of the loaded world; the bar is L / N (full at most, empty without
    // checkpoints).
    void Update_UI_Progress();
    void Set_Active_Btn_Skip_Level(bool is_Active);
    bool Get_Active_Btn_Skip_Level() const;

    // What the screen shows now (also without labels in the scene).
    const std::string& Get_Text_World() const { return m_Text_World; }
    const std::string& Get_Text_Progress() const { return m_Text_Progress; }
    float Get_Value_Progress() const { return m_Value_Progress; }

    void _Btn_Jump_OnClick();
    void _Btn_Pause_OnClick();
    // A watched rewarded video skips one level; the player comes back 0.25 s later at its start.
    void _Btn_Skip_Level_OnClick();

protected:
    // Refreshes the progress and grows the bar from nothing over 0.25 s.
    void OnReadyOpenUI() override;
    void on_enable() override;
    void on_disable() override;

private:
    void On_Pause_Action();

    std::string m_Text_World;
    std::string m_Text_Progress;
    float m_Value_Progress = 0.0f;
    engine::Tween m_Tween_Progress;
    int m_Pause_Listener = 0;
};
