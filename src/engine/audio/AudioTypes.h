#pragma once

namespace engine {

class ComponentRegistry;

// The audio module's list of template types (sound sources). Each type registers its own name and
// fields beside its definition (its static register_type); a new type of this module adds one line
// here.
void register_audio_types(ComponentRegistry& registry);

}  // namespace engine
