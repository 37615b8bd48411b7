#pragma once
#include <string>

#include "engine/scene/Ref.h"
#include "game/foundation/Singleton.h"

namespace engine {
class ComponentRegistry;
}
class UI_Gameplay;
class UI_Skip_Level;
class UI_Home;
class UI_Pause;
class UI_Setting;

// The scene's holder of the gameplay screens, with the few null-safe steps the race takes on
// them (opening and closing the home and gameplay screens, the skip-level button, the progress).
class Canvas_Gameplay : public Singleton<Canvas_Gameplay> {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    engine::Ref<UI_Gameplay> m_UI_Gameplay;
    engine::Ref<UI_Skip_Level> m_UI_Skip_Level;
    engine::Ref<UI_Home> m_UI_Home;
    engine::Ref<UI_Pause> m_UI_Pause;
    engine::Ref<UI_Setting> m_UI_Setting;

    std::string type_name() const override { return "Canvas_Gameplay"; }

    UI_Gameplay* Get_UI_Gameplay() const { return m_UI_Gameplay.get(); }
    UI_Skip_Level* Get_UI_Skip_Level() const { return m_UI_Skip_Level.get(); }
    UI_Home* Get_UI_Home() const { return m_UI_Home.get(); }
    UI_Pause* Get_UI_Pause() const { return m_UI_Pause.get(); }
    UI_Setting* Get_UI_Setting() const { return m_UI_Setting.get(); }

    void Open_UI_Gameplay();
    void Close_UI_Gameplay();
    void Open_UI_Home();
    void Close_UI_Home();
    bool Is_Open_UI_Gameplay() const;
    bool Is_Open_UI_Home() const;
    // A dialog that waits for the player is open (skip level, pause, settings).
    bool Is_Dialog_Open() const;

    void Set_Active_Btn_Skip_Level(bool is_Active);
    bool Get_Active_Btn_Skip_Level() const;
    void Update_UI_Progress();
};
