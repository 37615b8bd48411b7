/*
 * Enters the UI component types in the template registry it is given by calling the Register_Type
 * of each one. The names and design fields stay with the types themselves; this list only decides
 * which of them the registry learns about.
 */
#include "game/ui/UI_Types.h"

#include "engine/scene/template/ComponentRegistry.h"
#include "game/ui/Canvas_Gameplay.h"
#include "game/ui/Anim_Notice_Done.h"
#include "game/ui/Anim_Notice_Pose.h"
#include "game/ui/CameraScaleSize.h"
#include "game/ui/CoinEffect.h"
#include "game/ui/Draw_Gizmos.h"
#include "game/ui/FillScreenBackground.h"
#include "game/ui/Global_Canvas_Manager.h"
#include "game/ui/Item_UI_Map.h"
#include "game/ui/LoadDataGamePlay.h"
#include "game/ui/UILoadManager.h"
#include "game/ui/UISlider.h"
#include "game/ui/UI_Gameplay.h"
#include "game/ui/UI_Home.h"
#include "game/ui/UI_Notice.h"
#include "game/ui/UI_Pause.h"
#include "game/ui/UI_Setting.h"
#include "game/ui/UI_Loading_Inter.h"
#include "game/ui/UI_No_Connection.h"
#include "game/ui/UI_Race_Place.h"
#include "game/ui/UI_Skip_Level.h"
#include "game/ui/UI_Time_Break.h"
#include "game/ui/UiSlideLoadingToGame.h"

// Run this before building templates that name these types, as the registry learns the names from
// these calls. A new UI component needs both its include and its call here.
void Register_UI_Types(engine::ComponentRegistry& registry) {
    Canvas_Gameplay::Register_Type(registry);
    // Registers a name without design fields, so a template has nothing to set on this type.
    UI_Skip_Level::Register_Type(registry);
    UI_Race_Place::Register_Type(registry);
    Global_Canvas_Manager::Register_Type(registry);
    UI_Gameplay::Register_Type(registry);
    UI_Home::Register_Type(registry);
    Item_UI_Map::Register_Type(registry);
    // Its field list lives in the Register_Fields template shared with the pause panel, so a
    // change there concerns both panels.
    UI_Setting::Register_Type(registry);
    UI_Pause::Register_Type(registry);
    LoadDataGamePlay::Register_Type(registry);
    UiSlideLoadingToGame::Register_Type(registry);
    UISlider::Register_Type(registry);
    UILoadManager::Register_Type(registry);
    UI_Notice::Register_Type(registry);
    Anim_Notice_Done::Register_Type(registry);
    Anim_Notice_Pose::Register_Type(registry);
    CoinEffect::Register_Type(registry);
    FillScreenBackground::Register_Type(registry);
    CameraScaleSize::Register_Type(registry);
    Draw_Gizmos::Register_Type(registry);
    UI_Loading_Inter::Register_Type(registry);
    UI_No_Connection::Register_Type(registry);
    UI_Time_Break::Register_Type(registry);
}
