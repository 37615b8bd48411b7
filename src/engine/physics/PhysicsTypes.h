#pragma once

namespace engine {

class ComponentRegistry;

// The physics module's list of template types (colliders, the character mover and rigid bodies).
// Each type registers its own name and fields beside its definition (its static register_type); a
// new type of this module adds one line here.
void register_physics_types(ComponentRegistry& registry);

}  // namespace engine
