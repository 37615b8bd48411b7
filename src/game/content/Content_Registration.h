#pragma once

#include <string>

namespace engine {
class ComponentRegistry;
class TemplateLibrary;
}  // namespace engine

// Tells the template registry about every component a template may carry: its type name, how to
// add it, and the design fields a template may set. Also names the layers the game relies on.
class Content_Registration {
public:
    // Safe to call more than once; registering again replaces the same entries.
    static void Register_All(engine::ComponentRegistry& registry);
    static void Register_All();  // the global registry

    // Everything the game needs before it builds a template: the global registry filled and the
    // global template library (effects, skins, hazards by name) reading from content_dir.
    // The world loader calls it; returns that library.
    static engine::TemplateLibrary& Install(const std::string& content_dir);

    // Registry tag of every collider type (objects carrying one go on "Ground").
    static constexpr const char* kColliderTag = "collider";
};
