/*
 * Draws one world's card from saved data and passes its clicks to the home screen. Update_UI reads
 * the saved level, the level count and the lock, then switches the card's parts on or off; the
 * getters return what that redraw stored. Nothing here watches the saved data, so a change shows
 * only after another Update_UI.
 */
#include "game/ui/Item_UI_Map.h"

#include "engine/scene/template/ComponentRegistry.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/audio/SoundController.h"
#include "game/foundation/DataSaved.h"
#include "game/foundation/MyExtensions.h"
#include "game/game_flow/Map_Manager.h"
#include "game/ui/UI_Home.h"
#include "game/foundation/Managers.h"

float Item_UI_Map::Progress_Value(int level, int max_Level) {
    if (max_Level <= 0) return 0.0f;
    // A saved level of -1 is the start of the world: an empty bar, never a negative one.
    if (level <= 0) return 0.0f;
    // Saved levels count from 0, hence the + 1: level 4 of 10 gives 0.5. The result is not
    // clamped, so a level at or past max_Level gives more than 1.
    return static_cast<float>(level + 1) / static_cast<float>(max_Level);
}

void Item_UI_Map::Update_UI() {
    const Type_Map t = m_Type_Map;
    const Type_Map current = DataSaved::Get_Curr_Type_Map();
    const int level = DataSaved::Get_Current_Level(t);
    Map_Manager* maps = Managers::Required<Map_Manager>("world cards show no level count");
    // Without a map manager the count is 0, which Progress_Value turns into an empty bar instead
    // of a division by zero.
    const int max_level = maps ? maps->Get_Max_Level(t) : 0;

    // World values count from 0 and names from 1, so value 0 reads "World 1".
    const std::string name = "World " + std::to_string(static_cast<int>(t) + 1);
    for (auto& label : m_Txt_World) MyExtensions::Set_Text(label, name);

    m_Is_Lock = Map_Manager::Is_Lock_World(t);
    // This branch returns early, so the stored progress value and text stay as the last unlocked
    // redraw left them.
    if (m_Is_Lock) {
        MyExtensions::Set_Active(m_BG_Lock, true);
        MyExtensions::Set_Active(m_BG_Normal, true);
        MyExtensions::Set_Active(m_Obj_Txt_World, true);
        MyExtensions::Set_Active(m_Ic_Tick, false);
        MyExtensions::Set_Active(m_BG_Select, false);
        MyExtensions::Set_Active(m_Layout_Progress, false);
        return;
    }
    MyExtensions::Set_Active(m_BG_Lock, false);
    // Exactly one of the two backgrounds is on for an open world.
    MyExtensions::Set_Active(m_BG_Normal, t != current);
    MyExtensions::Set_Active(m_BG_Select, t == current);
    MyExtensions::Set_Active(m_Layout_Progress, true);
    MyExtensions::Set_Active(m_Obj_Txt_World, false);

    m_Value_Progress = Progress_Value(level, max_level);
    if (m_Slider) m_Slider->set_value(m_Value_Progress);
    // Level 9 of 10 is the last one, as 9 + 1 reaches 10, and earns the tick unless this world is
    // the current one.
    MyExtensions::Set_Active(m_Ic_Tick, t != current && level + 1 >= max_level);
    m_Text_Progress = std::to_string(level + 1) + "/" + std::to_string(max_level);
    MyExtensions::Set_Text(m_Txt_Progress, m_Text_Progress);
}

// The lock is not tested here, so a locked card reports its click to the home screen too.
void Item_UI_Map::_On_Item_Click() {
    SoundController::Play_Sound_Clicks();
    if (m_UI_Home) m_UI_Home->On_Item_Map_Click(m_Type_Map);
    MyExtensions::Play_Anim_Click(&transform());
}

void Item_UI_Map::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Item_UI_Map>("Item_UI_Map")
        .field("m_UI_Home", &Item_UI_Map::m_UI_Home)
        .field("m_Type_Map", &Item_UI_Map::m_Type_Map)
        .field("m_BG_Select", &Item_UI_Map::m_BG_Select)
        .field("m_BG_Normal", &Item_UI_Map::m_BG_Normal)
        .field("m_BG_Lock", &Item_UI_Map::m_BG_Lock)
        .field("m_Layout_Progress", &Item_UI_Map::m_Layout_Progress)
        .field("m_Ic_Tick", &Item_UI_Map::m_Ic_Tick)
        .field("m_Obj_Txt_World", &Item_UI_Map::m_Obj_Txt_World)
        .field("m_Txt_World", &Item_UI_Map::m_Txt_World)
        .field("m_Txt_Progress", &Item_UI_Map::m_Txt_Progress)
        .field("m_Slider", &Item_UI_Map::m_Slider);
}
