#pragma once
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Template.h"

namespace engine {
class TemplateLibrary;
}

// Loads the world templates the game plays, refusing broken ones.
//
// The world list is content/worlds/worlds.json: a Map_Manager component whose
// m_All_Prefap_Maps names the worlds in order and whose m_Max_Level_In_Maps gives their level
// counts. Without a sound list the worlds are worlds/world_1 ... worlds/world_4.
class World_Loader {
public:
    struct World_Set {
        std::vector<std::shared_ptr<const engine::Template>> worlds;  // indexed by Type_Map
        std::vector<int> max_levels;                                  // checkpoints of each world
        std::vector<std::string> names;                               // template played in each slot
    };

    static constexpr const char* kWorldList = "worlds/worlds";

    // Reads the worlds through the library (Content_Registration::Make_Library) from its root.
    // Every problem is written to err as "file:line: object/path: field: message". A world that
    // is not sound is replaced by the first sound one (its level count follows it); when none is
    // sound the result is empty and the game cannot start. The templates keep pointers to the
    // library: keep it alive while they are used (the engine holds the game's).
    static std::optional<World_Set> Load(engine::TemplateLibrary& library, std::ostream& err);
};
