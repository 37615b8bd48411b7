#pragma once

namespace engine {
class ComponentRegistry;
}

// This module's list of template types: the hazards, platforms and the tile bridge. Each type
// registers its name and design fields beside its definition (its static Register_Type) and each
// enumeration keeps its value names beside it; a new type of this module adds one line here.
void Register_Level_Types(engine::ComponentRegistry& registry);
