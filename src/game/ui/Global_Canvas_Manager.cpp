/*
 * Gives access to the overlays that outlive a scene and answers whether one of them is open. The
 * open state is read from the overlays themselves; the manager's own state is the count of in-game
 * loading requests.
 */
#include "game/ui/Global_Canvas_Manager.h"

#include "engine/scene/template/ComponentRegistry.h"
#include "game/ui/LoadDataGamePlay.h"
#include "game/ui/UI_Loading_Inter.h"
#include "game/ui/UI_No_Connection.h"
#include "game/ui/UI_Time_Break.h"

void Global_Canvas_Manager::Open_UI_Loading_InGame() {
    // Counts requests, not screens shown: it rises even when no loading screen is set.
    ++m_Count_Open_Loading_InGame;
    if (m_UI_Loading_InGame) m_UI_Loading_InGame->Open_UI();
}

// An overlay whose reference is not set counts as closed.
bool Global_Canvas_Manager::Is_Overlay_Open() const {
    return (m_UI_Loading_Inter && m_UI_Loading_Inter->Is_Open()) || (m_UI_Time_Break && m_UI_Time_Break->Is_Open()) ||
           (m_UI_No_Connection && m_UI_No_Connection->Is_Open()) || (m_UI_Loading_InGame && m_UI_Loading_InGame->Is_Open());
}

void Global_Canvas_Manager::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Global_Canvas_Manager>("Global_Canvas_Manager")
        .field("m_UI_Loading_Inter", &Global_Canvas_Manager::m_UI_Loading_Inter)
        .field("m_UI_Time_Break", &Global_Canvas_Manager::m_UI_Time_Break)
        .field("m_UI_No_Connection", &Global_Canvas_Manager::m_UI_No_Connection)
        .field("m_UI_Loading_InGame", &Global_Canvas_Manager::m_UI_Loading_InGame);
}
