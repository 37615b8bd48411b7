#include "game/ui/UI_Types.h"

#include "engine/scene/template/ComponentRegistry.h"
#include "game/ui/Canvas_Gameplay.h"
#include "game/ui/Global_Canvas_Manager.h"
#include "game/ui/UI_Skip_Level.h"

void Register_UI_Types(engine::ComponentRegistry& registry) {
    Canvas_Gameplay::Register_Type(registry);
    UI_Skip_Level::Register_Type(registry);
    Global_Canvas_Manager::Register_Type(registry);
}
