#pragma once

namespace engine {

class ComponentRegistry;

// The render module's list of template types (renderers, particles, light, sky, camera rig,
// sprites, labels, animator, runner model). Each type registers its own name and fields beside its
// definition (its static register_type); a new type of this module adds one line here.
void register_render_types(ComponentRegistry& registry);

}  // namespace engine
