#pragma once
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "game/foundation/SingletonAllScene.h"

namespace engine {
class ComponentRegistry;
}
class LoadDataGamePlay;
class UI_Loading_Inter;
class UI_No_Connection;
class UI_Time_Break;

// The run-long holder of the overlays that survive scene loads: the interstitial loading overlay,
// the time-break dialog, the no-connection dialog and the in-game loading screen that covers a
// change of world.
class Global_Canvas_Manager : public SingletonAllScene<Global_Canvas_Manager> {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    engine::Ref<UI_Loading_Inter> m_UI_Loading_Inter;
    engine::Ref<UI_Time_Break> m_UI_Time_Break;
    engine::Ref<UI_No_Connection> m_UI_No_Connection;
    engine::Ref<LoadDataGamePlay> m_UI_Loading_InGame;

    UI_Loading_Inter* Get_UI_Loading_Inter() const { return m_UI_Loading_Inter.get(); }
    UI_Time_Break* Get_UI_Time_Break() const { return m_UI_Time_Break.get(); }
    UI_No_Connection* Get_UI_No_Connection() const { return m_UI_No_Connection.get(); }
    LoadDataGamePlay* Get_UI_Loading_InGame() const { return m_UI_Loading_InGame.get(); }

    // One of the overlays stands over the race waiting for its own end or answer (the ad loading,
    // the time break, no connection, the in-game loading screen).
    bool Is_Overlay_Open() const;

    // Shows the in-game loading screen; it hides itself when its bar has run.
    void Open_UI_Loading_InGame();
    int Get_Count_Open_Loading_InGame() const { return m_Count_Open_Loading_InGame; }

    // The connectivity watch reports here; the periodic watch never shows a dialog.
    void Set_Active_UI_No_Connection(bool /*is_Show*/) {}

private:
    int m_Count_Open_Loading_InGame = 0;
};
