/*
 * Hands the registry to each component type of this module.
 */
#include "game/services/Services_Types.h"

#include "engine/scene/template/ComponentRegistry.h"
#include "game/services/HandleFireBase.h"

void Register_Services_Types(engine::ComponentRegistry& registry) { HandleFireBase::Register_Type(registry); }
