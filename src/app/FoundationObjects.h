#pragma once
#include <string>

#include "app/AppOptions.h"

namespace engine {
class Scene;
}

namespace app {

// The run-long foundation objects: the root object (build switches from
// <content>/settings/root.json, then the command-line overrides), the saved state with its money
// notifications, the data catalogues from <content>/catalogues, and the map data marker.
// Their fields are in place before any of them wakes.
void add_foundation_objects(engine::Scene& scene, const AppOptions& options);
void add_foundation_objects(engine::Scene& scene, const AppOptions& options, const std::string& content_dir);

}  // namespace app
