#pragma once

namespace engine {
class ComponentRegistry;
}

// This module's list of template types: the analytics object.
void Register_Services_Types(engine::ComponentRegistry& registry);
