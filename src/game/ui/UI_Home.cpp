#include "game/ui/UI_Home.h"

#include "engine/scene/template/ComponentRegistry.h"
#include "engine/core/Trace.h"
#include "game/audio/SoundController.h"
#include "game/foundation/DataSaved.h"
#include "game/foundation/MyExtensions.h"
#include "game/foundation/UtilGame.h"
#include "game/game_flow/Game_Controller.h"
#include "game/game_flow/Map_Manager.h"
#include "game/services/Firebase_Event.h"
#include "game/ui/Canvas_Gameplay.h"
#include "game/ui/Item_UI_Map.h"
#include "game/ui/UI_Setting.h"
#include "game/foundation/Managers.h"

void UI_Home::OnReadyOpenUI() {
    // The race was set up earlier in this first frame (the race controller comes first).
    if (!m_Is_Play_At_Once) {
        if (auto* race = Managers::Optional<Game_Controller>()) race->Set_Active_Keys(false);
        return;
    }
    m_Is_Play_At_Once = false;
    _Btn_Play_On_Click();
}

void UI_Home::on_enable() {
    MyExtensions::Set_Active(m_Obj_Btn_Fake_Joystick, false);
    Update_All_Items();
}

void UI_Home::on_disable() { MyExtensions::Set_Active(m_Obj_Btn_Fake_Joystick, true); }

void UI_Home::Update_All_Items() {
    for (auto& item : m_All_Item_Maps)
        if (item) item->Update_UI();
}

void UI_Home::On_Item_Map_Click(Type_Map type_Map) {
    if (type_Map == DataSaved::Get_Curr_Type_Map()) return;
    // A locked world changes nothing saved; the current world's race is still set up again.
    Map_Manager* maps = Managers::Required<Map_Manager>("no world can be picked");
    const bool picked = maps && maps->Pick_World(type_Map);
    engine::Trace::event("world_pick", {{"world", static_cast<int>(type_Map)}, {"picked", picked}});
    Update_All_Items();
    if (auto* race = Managers::Required<Game_Controller>("the race does not answer the screens")) race->Init_Race();
}

void UI_Home::_Btn_Play_On_Click() {
    // The start jingle is this button's click: the sound pool would drop a second sound asked
    // for in the same moment.
    SoundController::Play_Sound_Plays();
    if (auto* canvas = Managers::Optional<Canvas_Gameplay>()) canvas->Open_UI_Gameplay();
    if (auto* race = Managers::Required<Game_Controller>("the race does not answer the screens")) race->On_Start_Play_Game();
    Close_UI();
    Firebase_Event::Log_Event_Play_Total();
    // Once per installation.
    if (!UtilGame::isHashkeyData(kKey_First_Play)) {
        UtilGame::SetDataBool(kKey_First_Play, true);
        Firebase_Event::Log_Event_First_Play_Total();
    }
}

void UI_Home::_Btn_Setting_OnClick() {
    SoundController::Play_Sound_Clicks();
    if (auto* canvas = Managers::Optional<Canvas_Gameplay>())
        if (UI_Setting* setting = canvas->Get_UI_Setting()) setting->Open_UI();
}

void UI_Home::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<UI_Home>("UI_Home")
        .field("m_All_Item_Maps", &UI_Home::m_All_Item_Maps)
        .field("m_Obj_Btn_Fake_Joystick", &UI_Home::m_Obj_Btn_Fake_Joystick);
}
