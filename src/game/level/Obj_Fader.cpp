/*
 * Enters the component in the template registry by name alone, without design fields.
 */
#include "game/level/Obj_Fader.h"

#include "engine/scene/template/ComponentRegistry.h"

void Obj_Fader::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Obj_Fader>("Obj_Fader");
}
