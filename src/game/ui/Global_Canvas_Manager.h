#pragma once
#include <functional>

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/foundation/SingletonAllScene.h"

namespace engine {
class ComponentRegistry;
}
class LoadDataGamePlay;

// The run-long holder of the overlays that survive scene loads, with the operations the race
// uses: the in-game loading screen that covers a change of world, and the no-connection dialog.
class Global_Canvas_Manager : public SingletonAllScene<Global_Canvas_Manager> {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    engine::Ref<engine::GameObject> m_UI_Loading_Inter;
    engine::Ref<engine::GameObject> m_UI_Time_Break;
    engine::Ref<engine::GameObject> m_UI_No_Connection;
    engine::Ref<LoadDataGamePlay> m_UI_Loading_InGame;

    engine::GameObject* Get_UI_Loading_Inter() const { return m_UI_Loading_Inter.get(); }
    engine::GameObject* Get_UI_Time_Break() const { return m_UI_Time_Break.get(); }
    engine::GameObject* Get_UI_No_Connection() const { return m_UI_No_Connection.get(); }
    LoadDataGamePlay* Get_UI_Loading_InGame() const { return m_UI_Loading_InGame.get(); }

    // Shows the in-game loading screen; it hides itself when its bar has run.
    void Open_UI_Loading_InGame();
    int Get_Count_Open_Loading_InGame() const { return m_Count_Open_Loading_InGame; }

    // Shows the no-connection dialog; actionClose runs when the player cancels it.
    void Open_UI_No_Connection(std::function<void()> actionClose);
    // The dialog's cancel button: runs the stored action once, then hides the dialog.
    void _Btn_No_Connection_Cancel_OnClick();
    // The connectivity watch reports here; the periodic watch never shows a dialog.
    void Set_Active_UI_No_Connection(bool /*is_Show*/) {}

private:
    std::function<void()> m_Action_Close_No_Connection;
    int m_Count_Open_Loading_InGame = 0;
};
