/*
 * Enters the enum and the component types of the race flow, from world templates to checkpoints
 * and camera, into the template registry.
 */
#include "game/game_flow/Game_Flow_Types.h"

#include "engine/scene/template/ComponentRegistry.h"
#include "game/game_flow/Camera_Controller.h"
#include "game/game_flow/Check_Point_Controller.h"
#include "game/game_flow/Check_Point_Manager.h"
#include "game/game_flow/Collision_Change_Cam.h"
#include "game/game_flow/Detect_Died.h"
#include "game/game_flow/Game_Controller.h"
#include "game/game_flow/Map_Controller.h"
#include "game/game_flow/Map_Manager.h"
#include "game/game_flow/Stage_End_Controller.h"
#include "game/game_flow/Type_Map.h"

void Register_Game_Flow_Types(engine::ComponentRegistry& registry) {
    // The enum goes in together with its table of value names, under the type name given here.
    registry.add_enum<Type_Map>("Type_Map", kType_Map_Names);
    // Each class lists its own name and fields in its Register_Type, so a new field is added there
    // and a new component type needs its own call here.
    Map_Manager::Register_Type(registry);
    Map_Controller::Register_Type(registry);
    Check_Point_Manager::Register_Type(registry);
    Check_Point_Controller::Register_Type(registry);
    Detect_Died::Register_Type(registry);
    Collision_Change_Cam::Register_Type(registry);
    Stage_End_Controller::Register_Type(registry);
    Game_Controller::Register_Type(registry);
    Camera_Controller::Register_Type(registry);
}
