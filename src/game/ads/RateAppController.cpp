/*
 * Registers the component under the name type_name() returns, with no design fields.
 */
#include "game/ads/RateAppController.h"

#include "engine/scene/template/ComponentRegistry.h"

void RateAppController::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<RateAppController>("RateAppController");
}
