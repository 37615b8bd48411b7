#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

class Laser_Move_Up_Down;
class Laser_Rotate;
class Map_Controller;
class Obstacle_Controller;

namespace app {

// What the autoplay bot reads of the loaded world's moving hazards, as a player watching them
// would: each frame it samples the shuttles' decks, the laser arms' beam lines and the pendulums'
// balls, and from how they moved since the last frame tells where they will be.
class Hazard_Watch {
public:
    void Sample(float dt);

    // A shuttle's deck (not `leaving`) will be under `landing` when a jump made now comes down.
    bool Deck_Will_Be_Under(glm::vec3 landing, const engine::Transform* leaving) const;
    // A beam will sweep through a runner at pos within the bot's jump lead.
    bool Beam_Coming(glm::vec3 pos) const;
    // Within a unit of a laser arm's sweep.
    bool In_A_Sweep(glm::vec3 pos) const;
    // Just outside a laser arm's sweep on the way in: wait while a run straight through would
    // meet a beam and a later start within half a turn would not.
    bool Wait_For_Sweep(glm::vec3 pos, glm::vec2 dir) const;
    // A pendulum's ball will swing through the runner's way in the next second.
    bool Ball_In_The_Way(glm::vec3 pos, glm::vec2 dir) const;

private:
    void Sample_Shuttles(float dt);
    void Sample_Sweeps_And_Swings(float dt);

    // What the walks of the map's hierarchy find, kept while the scene's structure stands still
    // (no component came or went, no destruction asked for, nothing re-parented): the hazards
    // below the map, inactive ones too. Each frame reads those active now, so it sees what a
    // fresh walk would.
    struct Arm {
        engine::Ref<Laser_Rotate> arm;
        const engine::Transform* pivot = nullptr;          // the beams below were found under it
        std::vector<engine::Ref<Obstacle_Controller>> beams;
    };
    struct Stock {
        const Map_Controller* map = nullptr;
        std::uint64_t structure = 0;
        std::vector<engine::Ref<Laser_Move_Up_Down>> movers;
        std::vector<Arm> arms;
        std::vector<engine::Ref<Obstacle_Controller>> balls;  // the obstacles below a pendulum's ball
    };
    Stock& Stocked(Map_Controller& map);
    Stock stock_;

    struct Shuttle {
        engine::Ref<Laser_Move_Up_Down> mover;
        glm::vec3 at{0.0f};        // its deck's position
        glm::vec3 velocity{0.0f};  // since the last frame
        glm::vec2 half{0.0f};      // its deck's half size (x, z)
    };
    std::vector<Shuttle> shuttles_;
    struct Sweep {
        engine::Ref<Laser_Rotate> arm;
        glm::vec3 pivot{0.0f};
        float angle = 0.0f;  // of the beam line in the ground plane, radians
        float rate = 0.0f;   // radians per second
        float reach = 0.0f;  // of its beams from the pivot
    };
    std::vector<Sweep> sweeps_;
    struct Swing {
        engine::Ref<Obstacle_Controller> ball;
        glm::vec3 at{0.0f};
        glm::vec3 velocity{0.0f};
    };
    std::vector<Swing> swings_;
};

}  // namespace app
