/*
 * Registers the level module's enums and components with the template registry in one call. Each
 * component describes its own name and fields in its Register_Type, while the enums are added here
 * directly from their name tables.
 */
#include "game/level/Level_Types.h"

#include "engine/scene/template/ComponentRegistry.h"
#include "game/level/Ball_Controller.h"
#include "game/level/Ball_Rolling.h"
#include "game/level/Bridge_AI_Collision.h"
#include "game/level/Bridge_Controller.h"
#include "game/level/Collision_AI_Jump.h"
#include "game/level/Collision_Change_Parent.h"
#include "game/level/Laser_Move_Up_Down.h"
#include "game/level/Laser_Rotate.h"
#include "game/level/Obj_Fader.h"
#include "game/level/Obj_Moving.h"
#include "game/level/Obstacle_Ball.h"
#include "game/level/Obstacle_Controller.h"
#include "game/level/Status_Button.h"
#include "game/level/Tile_Bridge.h"
#include "game/level/Type_OXYZ.h"
#include "game/level/Type_Obstacle.h"

// A new level component needs its own line here, since this function finds no types by itself.
void Register_Level_Types(engine::ComponentRegistry& registry) {
    registry.add_enum<Status_Button>("Status_Button", kStatus_Button_Names);
    // Supplies the names for fields of this enum type, such as the turning axis m_Type_Direction
    // that Laser_Rotate registers further down.
    registry.add_enum<Type_OXYZ>("Type_OXYZ", kType_OXYZ_Names);
    registry.add_enum<Type_Obstacle>("Type_Obstacle", kType_Obstacle_Names);
    Ball_Controller::Register_Type(registry);
    Ball_Rolling::Register_Type(registry);
    Bridge_AI_Collision::Register_Type(registry);
    Bridge_Controller::Register_Type(registry);
    Tile_Bridge::Register_Type(registry);
    Collision_AI_Jump::Register_Type(registry);
    Collision_Change_Parent::Register_Type(registry);
    Laser_Move_Up_Down::Register_Type(registry);
    Laser_Rotate::Register_Type(registry);
    Obj_Fader::Register_Type(registry);
    Obj_Moving::Register_Type(registry);
    Obstacle_Ball::Register_Type(registry);
    Obstacle_Controller::Register_Type(registry);
}
