/*
 * Exposes colour, strength and shadow settings to templates by name; the direction is not among
 * them, as it comes from the transform.
 */
#include "engine/render/Light.h"

#include "engine/scene/template/ComponentRegistry.h"


namespace engine {

void Light::register_type(ComponentRegistry& registry) {
    registry.add<Light>("Light")
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("shadows", &Light::shadows)
        .field("shadow_distance", &Light::shadow_distance)
        .field("shadow_strength", &Light::shadow_strength);
}

}  // namespace engine
