#pragma once
#include <string>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/foundation/Singleton.h"

namespace engine {
class ComponentRegistry;
}

class UI_Skip_Level;
namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui

// The scene's holder of the gameplay screens, with the gameplay-screen operations the race uses:
// opening and closing screens, the skip-level button and the level progress. A screen is its
// scene object: open shows it, close hides it.
class Canvas_Gameplay : public Singleton<Canvas_Gameplay> {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    engine::Ref<engine::GameObject> m_UI_Gameplay;
    engine::Ref<UI_Skip_Level> m_UI_Skip_Level;
    engine::Ref<engine::GameObject> m_UI_Home;
    engine::Ref<engine::GameObject> m_UI_Pause;
    engine::Ref<engine::GameObject> m_UI_Setting;
    // The gameplay screen's skip-level button.
    engine::Ref<engine::GameObject> m_Btn_Skip_Level;

    // The gameplay screen's labels and bar, when the scene has them.
    engine::Ref<engine::ui::Text> m_Label_World;
    engine::Ref<engine::ui::Text> m_Label_Progress;
    engine::Ref<engine::ui::Slider> m_Slider_Progress;

    // What the gameplay screen shows, refreshed by Update_UI_Progress.
    std::string m_Txt_World;
    std::string m_Txt_Progress;
    float m_Progress = 0.0f;  // bar value, 0..1

    engine::GameObject* Get_UI_Gameplay() const { return m_UI_Gameplay.get(); }
    UI_Skip_Level* Get_UI_Skip_Level() const { return m_UI_Skip_Level.get(); }
    engine::GameObject* Get_UI_Home() const { return m_UI_Home.get(); }
    engine::GameObject* Get_UI_Pause() const { return m_UI_Pause.get(); }
    engine::GameObject* Get_UI_Setting() const { return m_UI_Setting.get(); }

    void Open_UI_Gameplay();  // shows the screen and refreshes its progress
    void Close_UI_Gameplay();
    void Open_UI_Home();
    void Close_UI_Home();
    bool Is_Open_UI_Gameplay() const;

    void Set_Active_Btn_Skip_Level(bool is_Active);
    bool Get_Active_Btn_Skip_Level() const;
    // "World " + (world + 1); "Progress: " + L + "/" + N with L = saved level + 1 and N the
    // checkpoint count of the loaded world; the bar is L / N, full at most.
    void Update_UI_Progress();

    // The gameplay screen's skip-level button: a watched rewarded video skips one level.
    void _Btn_Skip_Level_OnClick();
};
