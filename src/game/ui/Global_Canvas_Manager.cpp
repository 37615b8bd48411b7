#include "game/ui/Global_Canvas_Manager.h"

#include "engine/core/Trace.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "game/audio/SoundController.h"
#include "game/ui/LoadDataGamePlay.h"

void Global_Canvas_Manager::Open_UI_Loading_InGame() {
    ++m_Count_Open_Loading_InGame;
    if (m_UI_Loading_InGame) m_UI_Loading_InGame->Open_UI();
}

void Global_Canvas_Manager::Open_UI_No_Connection(std::function<void()> actionClose) {
    m_Action_Close_No_Connection = std::move(actionClose);
    engine::Trace::event("no_connection_open");
    if (m_UI_No_Connection) m_UI_No_Connection->set_active(true);
}

void Global_Canvas_Manager::_Btn_No_Connection_Cancel_OnClick() {
    SoundController::Play_Sound_Clicks();
    std::function<void()> action = std::move(m_Action_Close_No_Connection);
    m_Action_Close_No_Connection = nullptr;
    if (action) action();
    if (m_UI_No_Connection) m_UI_No_Connection->set_active(false);
}

void Global_Canvas_Manager::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Global_Canvas_Manager>("Global_Canvas_Manager")
        .field("m_UI_Loading_Inter", &Global_Canvas_Manager::m_UI_Loading_Inter)
        .field("m_UI_Time_Break", &Global_Canvas_Manager::m_UI_Time_Break)
        .field("m_UI_No_Connection", &Global_Canvas_Manager::m_UI_No_Connection)
        .field("m_UI_Loading_InGame", &Global_Canvas_Manager::m_UI_Loading_InGame);
}
