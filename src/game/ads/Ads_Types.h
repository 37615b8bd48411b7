#pragma once

namespace engine {
class ComponentRegistry;
}

// This module's list of template types: the advertising scheduler and its helpers. Each type
// registers its name and design fields beside its definition; a new type adds one line here.
void Register_Ads_Types(engine::ComponentRegistry& registry);
