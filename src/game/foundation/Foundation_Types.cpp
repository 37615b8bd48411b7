/*
 * Registers the effect and skin enums with the component registry, each under its type name with
 * its value names.
 */
#include "game/foundation/Foundation_Types.h"

#include "engine/scene/template/ComponentRegistry.h"
#include "game/foundation/Type_Effect.h"
#include "game/foundation/Type_Skin_Character.h"

void Register_Foundation_Types(engine::ComponentRegistry& registry) {
    registry.add_enum<Type_Effect>("Type_Effect", kType_Effect_Names);
    registry.add_enum<Type_Skin_Character>("Type_Skin_Character", kType_Skin_Character_Names);
}
