#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "app/Hazard_Watch.h"
#include "engine/runtime/Subsystem.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

class Bridge_Controller;
class Character_Controller;
class Point_AI;

namespace app {

// A bot at the player's controls (demos, soak runs, screenshots of a race in progress). Each frame
// it presses Play when the home screen is up, then steers the Move action toward the next
// waypoint ahead of the player's runner, jumps at the waypoints that ask for it (toward their jump
// point), waits on platforms that say Stand until their travel toward the waypoint ahead stops or
// turns back, waits at an edge until a platform comes alongside, and after a
// death simply starts again where the game respawns the runner. It drives the runner only
// through the input actions, exactly as a player would. Stuck for a while, it jumps and steps
// sideways. Any choice it draws comes from engine::Random, so the seed reproduces a run.
class Autopilot : public engine::Subsystem {
public:
    // No progress for this long (seconds of game time) sends a jump and a sideways step.
    static constexpr float kStuckSeconds = 10.0f;
    // On a turning deck, a step forward after this long without a way off.
    static constexpr float kMaxStandSeconds = 8.0f;
    // A jump is pressed this far (Z) before its waypoint and held for this many frames.
    static constexpr float kTakeOffLead = 0.3f;
    static constexpr int kJumpHoldFrames = 6;
    // A jump from flat ground: how far on it comes down and how long it takes.
    static constexpr float kJumpReach = 4.5f;
    static constexpr float kJumpSeconds = 1.2f;
    // A jump clears a beam from about 0.12 s after take-off: jump when one is this near.
    static constexpr float kLaserJumpLead = 0.3f;
    static constexpr float kRunSpeed = 4.0f;  // the runner's speed at full stick
    // Before each hazard (this far before its stretch) the bot stops for a drawn look.
    static constexpr float kLookFrom = 2.5f;
    static constexpr glm::vec2 kLookSeconds{1.0f, 2.5f};

    void input_step() override;

    // What the bot is doing, for tests and the log.
    enum class Mode { Idle, Run, Jump, Stand, Unstick, Edge, Bridge };
    Mode mode() const { return mode_; }
    int unstick_count() const { return unstick_count_; }

private:
    void Press_Play_If_Home();
    void Reset_Life();
    void Steer(Character_Controller& player);
    // The waypoint to head for: the first in course order still ahead of z.
    Point_AI* Next_Waypoint(glm::vec3 pos) const;
    // On a moving platform: off it by a jump once the ground beyond is in reach; on a shuttle or
    // lift to its front edge to be carried; on a turning deck holding still. False when not riding.
    bool Ride_Platform(Character_Controller& player, float dt);
    // Ground to land on about 5 units on in that direction (not a shuttle or lift that moves on
    // meanwhile, nor the platform `leaving`).
    bool Landing_Ok(const Character_Controller& player, glm::vec2 dir, const engine::Transform* leaving) const;
    void Take_Off(glm::vec2 dir, engine::Transform* aim);
    // On or before a tile bridge: tile to tile along the way the revealed tiles leave open.
    bool Walk_Bridge(Character_Controller& player);
    void Learn_Bridges();
    // The look before a hazard: true while the bot stands for it.
    bool Hesitate(glm::vec3 pos);
    void Feed(glm::vec2 move, bool jump);
    // Stands still this frame (no move, no jump); a wait the progress watch does not count as stuck.
    void Hold();
    void Run_Toward(const Character_Controller& player, glm::vec2 dir);
    // Ground within a short drop a step ahead in that direction (gaps are only taken by jumps).
    static bool Ground_Ahead(const Character_Controller& player, glm::vec2 dir);

    Mode mode_ = Mode::Idle;
    double last_play_click_ = -1.0;
    bool was_dead_ = false;

    engine::Ref<Point_AI> current_;  // last frame's waypoint ahead
    // The jump in progress: where it leads and how long since the press.
    engine::Ref<engine::Transform> jump_point_;
    engine::Ref<Point_AI> jumped_at_;
    int jump_frames_ = 0;
    bool left_ground_ = false;

    glm::vec2 jump_dir_{0.0f, 1.0f};  // the jump's direction when it has no jump point


    struct Bridge_Layout {
        engine::Ref<Bridge_Controller> bridge;
        std::vector<glm::vec3> centres;
    };
    std::vector<Bridge_Layout> bridges_;

    // The moving hazards, sampled each frame.
    Hazard_Watch hazards_;

    // The platform being ridden and how long the runner has stood on it.
    engine::Ref<engine::Transform> platform_;
    float stand_time_ = 0.0f;

    // Learning from the last death: a drawn lane and, before the spot, a drawn pause, so that a
    // retry meets a timed hazard at another moment.
    bool has_death_z_ = false;
    float death_z_ = 0.0f;
    int lane_ = -1;  // -1: the nearest target point
    float pause_left_ = 0.0f;
    bool paused_ = false;
    float look_left_ = 0.0f;
    std::vector<int> looked_at_;  // hazard stretches already looked at in this life

    // Progress watch.
    float best_z_ = -1e9f;
    float since_progress_ = 0.0f;
    float unstick_left_ = 0.0f;
    float unstick_side_ = 1.0f;
    int unstick_count_ = 0;
};

}  // namespace app
