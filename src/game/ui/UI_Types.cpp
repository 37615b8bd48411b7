#include "game/ui/UI_Types.h"

#include "engine/scene/template/ComponentRegistry.h"
#include "game/ui/Canvas_Gameplay.h"
#include "game/ui/Global_Canvas_Manager.h"
#include "game/ui/UI_Loading_Inter.h"
#include "game/ui/UI_No_Connection.h"
#include "game/ui/UI_Skip_Level.h"
#include "game/ui/UI_Time_Break.h"

void Register_UI_Types(engine::ComponentRegistry& registry) {
    Canvas_Gameplay::Register_Type(registry);
    UI_Skip_Level::Register_Type(registry);
    Global_Canvas_Manager::Register_Type(registry);
    UI_Loading_Inter::Register_Type(registry);
    UI_No_Connection::Register_Type(registry);
    UI_Time_Break::Register_Type(registry);
}
