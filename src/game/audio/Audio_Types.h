#pragma once

namespace engine {
class ComponentRegistry;
}

// This module's list of template types: the pool of one-shot sound sources. Each type registers
// its name and design fields beside its definition; a new type of this module adds one line here.
void Register_Audio_Types(engine::ComponentRegistry& registry);
