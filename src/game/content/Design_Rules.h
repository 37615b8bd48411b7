#pragma once

namespace engine {
class JsonTemplate;
class TemplateLibrary;
}  // namespace engine

// The game's own rules for templates, on top of the structure the loader checks: what a world
// must hold so that the race, the checkpoints, the AI runners and the bridge can work.
class Design_Rules {
public:
    // Adds every broken rule to the template's problems. The library (may be null) is used to
    // open the worlds a Map_Manager lists, to compare their checkpoint counts.
    static void Check(engine::JsonTemplate& t, engine::TemplateLibrary* library);

    // Is this template a world (it carries a Map_Controller or a Check_Point_Manager)?
    static bool Is_World(const engine::JsonTemplate& t);
    // The number of checkpoints the world's checkpoint manager will find (holders whose first
    // child has a Check_Point_Controller); -1 when the template has no checkpoint manager.
    static int Count_Check_Points(const engine::JsonTemplate& t);
};
