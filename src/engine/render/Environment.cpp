/*
 * Ties the sky, ambient, fog and void settings to string names through member pointers, so that
 * templates can address them by name. A new member of the class stays out of reach of templates
 * until it gets its own entry here.
 */
#include "engine/render/Environment.h"

#include "engine/scene/template/ComponentRegistry.h"


namespace engine {

void Environment::register_type(ComponentRegistry& registry) {
    registry.add<Environment>("Environment")
        .field("sky_top", &Environment::sky_top)
        .field("sky_horizon", &Environment::sky_horizon)
        .field("sky_bottom", &Environment::sky_bottom)
        .field("ambient_sky", &Environment::ambient_sky)
        .field("ambient_ground", &Environment::ambient_ground)
        .field("fog_color", &Environment::fog_color)
        .field("fog_start", &Environment::fog_start)
        .field("fog_end", &Environment::fog_end)
        .field("void_color", &Environment::void_color)
        .field("void_top", &Environment::void_top)
        .field("void_depth", &Environment::void_depth);
}

}  // namespace engine
