/*
 * Registers the AI enums and components in one call. The two enums are the types of fields that
 * AI_Controller and Point_AI register, and they are added before them.
 */
#include "game/ai/AI_Types.h"

#include "engine/scene/template/ComponentRegistry.h"
#include "game/ai/AI_Controller.h"
#include "game/ai/Map_Point_AI_Manager.h"
#include "game/ai/Point_AI.h"
#include "game/ai/Type_AI.h"
#include "game/ai/Type_Action_AI.h"

void Register_AI_Types(engine::ComponentRegistry& registry) {
    registry.add_enum<Type_AI>("Type_AI", kType_AI_Names);
    registry.add_enum<Type_Action_AI>("Type_Action_AI", kType_Action_AI_Names);
    AI_Controller::Register_Type(registry);
    Point_AI::Register_Type(registry);
    Map_Point_AI_Manager::Register_Type(registry);
}
