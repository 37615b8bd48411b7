#include "app/Autopilot.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ui/UiSystem.h"
#include "game/ai/Map_Point_AI_Manager.h"
#include "game/ai/Point_AI.h"
#include "game/characters/Character_Controller.h"
#include "game/game_flow/Game_Controller.h"
#include "game/game_flow/Map_Controller.h"
#include "game/game_flow/Map_Manager.h"
#include "game/level/Collision_Change_Parent.h"

namespace app {
namespace {

// Full stick toward a point on the ground plane; straight ahead when already on it.
glm::vec2 Toward(glm::vec3 from, glm::vec3 to) {
    const glm::vec2 d{to.x - from.x, to.z - from.z};
    const float len = std::sqrt(d.x * d.x + d.y * d.y);
    return len < 0.15f ? glm::vec2(0.0f, 1.0f) : d / len;
}

Map_Point_AI_Manager* Waypoints() {
    Map_Controller* map = Map_Manager::Instance ? Map_Manager::Instance->Get_Map_Controller() : nullptr;
    return map ? map->Get_Map_Point_AI_Manager() : nullptr;
}

// Menus are pressed at most this often (unscaled seconds): a screen that is still closing
// would otherwise take a second press.
constexpr double kClickInterval = 1.0;

}  // namespace

void Autopilot::Feed(glm::vec2 move, bool jump) {
    auto* input = engine::InputSystem::current();
    if (!input) return;
    input->script_move(move);
    input->script_jump(jump);
}

bool Autopilot::Ground_Ahead(const Character_Controller& player, glm::vec2 dir) {
    auto* physics = engine::PhysicsWorld::current();
    if (!physics) return true;
    const glm::vec3 feet = player.m_Ground_Check ? player.m_Ground_Check->position() : player.transform().position();
    const glm::vec3 ahead = feet + glm::vec3(dir.x, 0.0f, dir.y) * 0.9f;
    // A drop of a few units is a step down, not a gap.
    for (float depth : {0.2f, 1.2f, 2.2f, 3.2f})
        if (physics->check_sphere(ahead - glm::vec3(0.0f, depth, 0.0f), 0.35f, player.m_Layer_Ground)) return true;
    return false;
}

void Autopilot::Press_Play_If_Home() {
    // The race sets itself up (and hides the AI runners) on the scene's first frame: a Play
    // pressed before that would start a race that the set-up then takes back.
    if (!Game_Controller::Instance || !Game_Controller::Instance->has_started()) return;
    const double now = engine::Time::unscaled_time();
    if (last_play_click_ >= 0.0 && now - last_play_click_ < kClickInterval) return;
    // The home screen starts the race; the skip-level offer is turned down: the bot runs the
    // level itself.
    for (const char* name : {"Btn_Play", "Btn_No"}) {
        if (!engine::ui::UiSystem::find_button(name)) continue;
        engine::Log::info("autopilot: pressing ", name);
        engine::ui::UiSystem::click(name);
        last_play_click_ = now;
        return;
    }
}

void Autopilot::Reset_Life() {
    jump_point_ = nullptr;
    jumped_at_ = nullptr;
    jump_frames_ = 0;
    left_ground_ = false;
    platform_ = nullptr;
    platform_moved_ = false;
    platform_rest_ = 0.0f;
    stand_time_ = 0.0f;
    stand_done_ = false;
    best_z_ = -1e9f;
    since_progress_ = 0.0f;
    unstick_left_ = 0.0f;
    paused_ = false;
    pause_left_ = 0.0f;
}

Point_AI* Autopilot::Next_Waypoint(glm::vec3 pos) const {
    Map_Point_AI_Manager* manager = Waypoints();
    if (!manager) return nullptr;
    for (const auto& ref : manager->m_All_Point_AI_In_Maps) {
        Point_AI* p = ref.get();
        if (!p || p == jumped_at_.get()) continue;
        const float lead = p->m_Type_Action_AI == Type_Action_AI::Jump ? kTakeOffLead : 0.0f;
        if (p->transform().position().z - lead > pos.z) return p;
    }
    return nullptr;
}

bool Autopilot::Wait_On_Platform(Character_Controller& player, float dt) {
    Collision_Change_Parent* trigger = player.Get_Collision_Change_Parent();
    engine::Transform* ride = player.Get_New_Parent();
    const bool stand = trigger && ride && !trigger->m_Is_Skip_Stand &&
                       trigger->Get_Type_Action_AI() == Type_Action_AI::Stand;
    if (!stand) {
        platform_ = nullptr;
        stand_done_ = false;
        return false;
    }
    // The runner's own drift while it holds still is the platform carrying it: that covers
    // turning platforms, whose centre never moves, as well as shuttles and lifts.
    const glm::vec3 here = player.transform().position();
    if (platform_.get() != ride) {
        platform_ = ride;
        platform_last_ = here;
        platform_drift_ = glm::vec3(0.0f);
        platform_moved_ = false;
        platform_approached_ = false;
        platform_rest_ = 0.0f;
        stand_time_ = 0.0f;
        stand_done_ = false;
    }
    if (stand_done_ || !player.Get_Is_Ground()) return false;
    const glm::vec3 drift = here - platform_last_;
    platform_last_ = here;
    stand_time_ += dt;
    glm::vec3 goal = here + glm::vec3(0.0f, 0.0f, 1.0f);
    if (Point_AI* next = Next_Waypoint(here))
        if (engine::Transform* t = next->Get_Target_Move(Type_AI::Smart, here)) goal = t->position();
    const bool moving = glm::length(drift) > 0.002f;
    const bool toward = moving && glm::dot(drift, goal - here) > 0.0f;
    // Released at the far end: a travel that carried the runner toward the waypoint ahead has
    // stopped or turned back (shuttles turn at once, lifts and turning platforms rest).
    bool release = platform_approached_ && (!toward && (!moving || glm::dot(drift, platform_drift_) <= 0.0f));
    if (moving) {
        platform_moved_ = true;
        platform_rest_ = 0.0f;
        platform_drift_ = drift;
        platform_approached_ = toward;
    } else {
        platform_rest_ += dt;
        // Resting without having come nearer: still waiting for the ride to start.
        release = release && platform_rest_ > 0.1f;
    }
    if (release || stand_time_ > kMaxStandSeconds) {
        stand_done_ = true;
        return false;
    }
    return true;
}

void Autopilot::Steer(Character_Controller& player) {
    const float dt = engine::Time::delta_time();
    const glm::vec3 pos = player.transform().position();

    // Progress watch; a respawn or a new world starts it over.
    if (pos.z < best_z_ - 15.0f) best_z_ = pos.z;
    if (pos.z > best_z_ + 0.5f) {
        best_z_ = pos.z;
        since_progress_ = 0.0f;
    } else {
        since_progress_ += dt;
    }
    if (unstick_left_ <= 0.0f && since_progress_ > kStuckSeconds) {
        unstick_left_ = 0.6f;
        unstick_side_ = engine::Random::range(0, 1) == 0 ? -1.0f : 1.0f;
        since_progress_ = 0.0f;
        jump_frames_ = 0;
        ++unstick_count_;
        engine::Log::info("autopilot: no progress at z ", pos.z, " for ", kStuckSeconds, " s; trying a jump and a sideways step");
    }
    if (unstick_left_ > 0.0f) {
        unstick_left_ -= dt;
        mode_ = Mode::Unstick;
        ++jump_frames_;
        Feed({unstick_side_, 0.3f}, jump_frames_ <= kJumpHoldFrames);
        if (unstick_left_ <= 0.0f) {
            jump_frames_ = 0;
            jump_point_ = nullptr;
        }
        return;
    }

    // A jump in progress flies toward its jump point until the runner lands again.
    if (jump_point_ || mode_ == Mode::Jump) {
        ++jump_frames_;
        if (!player.Get_Is_Ground()) left_ground_ = true;
        engine::Transform* aim = jump_point_.get();
        const bool landed = left_ground_ && player.Get_Is_Ground() && jump_frames_ > kJumpHoldFrames;
        const bool never_left = !left_ground_ && jump_frames_ > 30;
        if (!landed && !never_left && !(aim && pos.z >= aim->position().z) && jump_frames_ < 240) {
            mode_ = Mode::Jump;
            Feed(aim ? Toward(pos, aim->position()) : glm::vec2(0.0f, 1.0f), jump_frames_ <= kJumpHoldFrames);
            return;
        }
        jump_point_ = nullptr;
        jump_frames_ = 0;
        mode_ = Mode::Run;
    }

    if (Wait_On_Platform(player, dt)) {
        mode_ = Mode::Stand;
        since_progress_ = 0.0f;  // waiting for the ride is not being stuck
        Feed({0.0f, 0.0f}, false);
        return;
    }

    Point_AI* next = Next_Waypoint(pos);
    // A jump waypoint just passed: take off toward its jump point.
    if (Point_AI* behind = current_.get(); behind && behind != next &&
        behind->m_Type_Action_AI == Type_Action_AI::Jump && behind != jumped_at_.get()) {
        jumped_at_ = behind;
        const int i = behind->Get_Index_Nearest(pos);
        jump_point_ = behind->Has_Jump_For(pos) ? behind->m_All_Target_Jump[static_cast<std::size_t>(i)] : nullptr;
        jump_frames_ = 1;
        left_ground_ = false;
        mode_ = Mode::Jump;
        current_ = next;
        engine::Transform* aim = jump_point_.get();
        Feed(aim ? Toward(pos, aim->position()) : glm::vec2(0.0f, 1.0f), true);
        return;
    }
    current_ = next;
    mode_ = Mode::Run;
    if (has_death_z_ && !paused_ && pos.z > death_z_ - 3.0f && pos.z < death_z_) {
        paused_ = true;
        pause_left_ = engine::Random::range(0.2f, 3.0f);
    }
    if (pause_left_ > 0.0f) {
        pause_left_ -= dt;
        since_progress_ = 0.0f;
        mode_ = Mode::Stand;
        Feed({0.0f, 0.0f}, false);
        return;
    }
    if (!next) {
        Run_Toward(player, {0.0f, 1.0f});  // past the last waypoint: straight on to the gate
        return;
    }
    engine::Transform* target = next->Get_Target_Move(Type_AI::Smart, pos);
    if (lane_ >= 0 && !next->m_All_Pos_Target.empty())
        if (engine::Transform* t = next->m_All_Pos_Target[static_cast<std::size_t>(lane_) % next->m_All_Pos_Target.size()].get())
            target = t;
    Run_Toward(player, target ? Toward(pos, target->position()) : glm::vec2(0.0f, 1.0f));
}

void Autopilot::Run_Toward(const Character_Controller& player, glm::vec2 dir) {
    // No ground a step ahead: wait at the edge for a platform to come alongside.
    if (player.Get_Is_Ground() && !Ground_Ahead(player, dir)) {
        mode_ = Mode::Edge;
        Feed({0.0f, 0.0f}, false);
        return;
    }
    Feed(dir, false);
}

void Autopilot::input_step() {
    Press_Play_If_Home();
    Character_Controller* player = Game_Controller::Instance ? Game_Controller::Instance->Get_Player() : nullptr;
    if (!player || !player->game_object().active_in_hierarchy()) {
        mode_ = Mode::Idle;
        return;
    }
    if (player->Get_Is_Died()) {
        // The game brings the runner back at its checkpoint; the bot starts over from there.
        if (!was_dead_) {
            Feed({0.0f, 0.0f}, false);
            has_death_z_ = true;
            death_z_ = player->transform().position().z;
            lane_ = engine::Random::range(0, 3);
        }
        was_dead_ = true;
        mode_ = Mode::Idle;
        return;
    }
    if (was_dead_) {
        was_dead_ = false;
        Reset_Life();
        current_ = nullptr;
    }
    Steer(*player);
}

}  // namespace app
