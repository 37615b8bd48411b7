/*
 * Hands the registry on to this module's one component type.
 */
#include "game/audio/Audio_Types.h"

#include "game/audio/Multi_Sound_Controller.h"

void Register_Audio_Types(engine::ComponentRegistry& registry) { Multi_Sound_Controller::Register_Type(registry); }
