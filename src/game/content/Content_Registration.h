#pragma once

#include <memory>
#include <string>

namespace engine {
class ComponentRegistry;
class TemplateLibrary;
}  // namespace engine

// Assembles the template registry from the modules' type lists (the engine's physics, render, ui
// and audio lists, then the game's foundation, game flow, characters, AI, level and screen lists)
// and names the layers the game relies on. Each type registers itself beside its definition.
class Content_Registration {
public:
    // Every type a game template may carry. Safe to call more than once; registering again
    // replaces the same entries.
    static void Register_All(engine::ComponentRegistry& registry);

    // The game's registry, assembled on first use and never changed afterwards: constant data
    // that every template library of the run reads.
    static const engine::ComponentRegistry& Types();

    // A library of the game's templates (worlds, effects, skins, hazards by name) under
    // content_dir. The app gives it to its engine (Engine::set_templates); tools and tests make
    // their own.
    static std::shared_ptr<engine::TemplateLibrary> Make_Library(const std::string& content_dir);
};
