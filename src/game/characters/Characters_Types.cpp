/*
 * Puts the character enums and components into the template registry in one call. The two enums
 * are registered here with their name tables, while each component adds its own fields through its
 * static Register_Type. A new design field therefore belongs in that class, and a new component
 * type needs a call here.
 */
#include "game/characters/Characters_Types.h"

#include "engine/scene/template/ComponentRegistry.h"
#include "game/characters/Canvas_Emoji.h"
#include "game/characters/Character_Animation.h"
#include "game/characters/Character_Collision.h"
#include "game/characters/Character_Controller.h"
#include "game/characters/Model_Character.h"
#include "game/characters/Player_Controller.h"
#include "game/characters/Player_Input_Manager.h"
#include "game/characters/Type_Character.h"
#include "game/foundation/Type_Emotion.h"

void Register_Characters_Types(engine::ComponentRegistry& registry) {
    registry.add_enum<Type_Character>("Type_Character", kType_Character_Names);
    Character_Collision::Register_Type(registry);
    Character_Controller::Register_Type(registry);
    Player_Input_Manager::Register_Type(registry);
    registry.add_enum<Type_Emotion>("Type_Emotion", kType_Emotion_Names);
    Player_Controller::Register_Type(registry);
    Character_Animation::Register_Type(registry);
    Model_Character::Register_Type(registry);
    Canvas_Emoji::Register_Type(registry);
}
