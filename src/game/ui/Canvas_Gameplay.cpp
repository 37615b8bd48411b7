/*
 * Passes the race's requests on to the screens it refers to and keeps no open or closed state of
 * its own. Each query asks the screen itself, so the answer follows changes made directly on that
 * screen. A reference that is not set turns a command into a no-op and a query into false.
 */
#include "game/ui/Canvas_Gameplay.h"

#include "engine/scene/template/ComponentRegistry.h"
#include "game/ui/UI_Gameplay.h"
#include "game/ui/UI_Home.h"
#include "game/ui/UI_Pause.h"
#include "game/ui/UI_Setting.h"
#include "game/ui/UI_Skip_Level.h"

void Canvas_Gameplay::Open_UI_Gameplay() {
    if (m_UI_Gameplay) m_UI_Gameplay->Open_UI();
}

void Canvas_Gameplay::Close_UI_Gameplay() {
    if (m_UI_Gameplay) m_UI_Gameplay->Close_UI();
}

void Canvas_Gameplay::Open_UI_Home() {
    if (m_UI_Home) m_UI_Home->Open_UI();
}

void Canvas_Gameplay::Close_UI_Home() {
    if (m_UI_Home) m_UI_Home->Close_UI();
}

bool Canvas_Gameplay::Is_Open_UI_Gameplay() const { return m_UI_Gameplay && m_UI_Gameplay->Is_Open(); }

bool Canvas_Gameplay::Is_Open_UI_Home() const { return m_UI_Home && m_UI_Home->Is_Open(); }

// The home and gameplay screens do not count here, as they are not dialogs; a dialog without a
// reference counts as closed.
bool Canvas_Gameplay::Is_Dialog_Open() const {
    return (m_UI_Skip_Level && m_UI_Skip_Level->Is_Open()) || (m_UI_Pause && m_UI_Pause->Is_Open()) ||
           (m_UI_Setting && m_UI_Setting->Is_Open());
}

void Canvas_Gameplay::Set_Active_Btn_Skip_Level(bool is_Active) {
    if (m_UI_Gameplay) m_UI_Gameplay->Set_Active_Btn_Skip_Level(is_Active);
}

// False means either that the button is off or that there is no gameplay screen.
bool Canvas_Gameplay::Get_Active_Btn_Skip_Level() const {
    return m_UI_Gameplay && m_UI_Gameplay->Get_Active_Btn_Skip_Level();
}

void Canvas_Gameplay::Update_UI_Progress() {
    if (m_UI_Gameplay) m_UI_Gameplay->Update_UI_Progress();
}

void Canvas_Gameplay::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Canvas_Gameplay>("Canvas_Gameplay")
        .field("m_UI_Gameplay", &Canvas_Gameplay::m_UI_Gameplay)
        .field("m_UI_Skip_Level", &Canvas_Gameplay::m_UI_Skip_Level)
        .field("m_UI_Home", &Canvas_Gameplay::m_UI_Home)
        .field("m_UI_Pause", &Canvas_Gameplay::m_UI_Pause)
        .field("m_UI_Setting", &Canvas_Gameplay::m_UI_Setting);
}
