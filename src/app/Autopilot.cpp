#include "app/Autopilot.h"

#include <algorithm>
#include <cmath>

#include "app/Bridge_Route.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Scene.h"
#include "engine/services/LocalAdScreen.h"
#include "engine/ui/UiSystem.h"
#include "game/ai/Map_Point_AI_Manager.h"
#include "game/ai/Point_AI.h"
#include "game/characters/Character_Controller.h"
#include "game/game_flow/Game_Controller.h"
#include "game/game_flow/Map_Controller.h"
#include "game/game_flow/Map_Manager.h"
#include "game/level/Bridge_Controller.h"
#include "game/level/Collision_Change_Parent.h"
#include "game/level/Laser_Move_Up_Down.h"
#include "game/level/Laser_Rotate.h"
#include "game/level/Obj_Moving.h"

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

void Autopilot::Hold() {
    mode_ = Mode::Stand;
    since_progress_ = 0.0f;
    Feed({0.0f, 0.0f}, false);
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
    // The home screen starts the race; the skip-level and time-break offers are turned down (the
    // bot runs the level itself) and ads are closed as soon as they let it. While an ad is up (or
    // on its way) only its own close button counts: the offer that asked for it lies beneath, and
    // its buttons would only ask again.
    engine::Scene& scene = Game_Controller::Instance->scene();
    const bool ad_up = scene.find(engine::LocalAdScreen::kCloseButton) || scene.find("UI_Loading_Inter");
    const std::initializer_list<const char*> ad_buttons{engine::LocalAdScreen::kCloseButton, "Btn_Close_Loading_Inter"};
    const std::initializer_list<const char*> all_buttons{engine::LocalAdScreen::kCloseButton, "Btn_Close_Loading_Inter", "Btn_Play",
                                                         "Btn_No", "Btn_Time_Break_No"};
    for (const char* name : ad_up ? ad_buttons : all_buttons) {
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
    if (mode_ == Mode::Jump) mode_ = Mode::Run;
    platform_ = nullptr;
    stand_time_ = 0.0f;
    best_z_ = -1e9f;
    since_progress_ = 0.0f;
    unstick_left_ = 0.0f;
    paused_ = false;
    pause_left_ = 0.0f;
    look_left_ = 0.0f;
    looked_at_.clear();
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

bool Autopilot::Ride_Platform(Character_Controller& player, float dt) {
    engine::Transform* ride = player.Get_New_Parent();
    if (!ride || !player.Get_Is_Ground() || player.transform().parent() != ride) {
        platform_ = nullptr;
        return false;
    }
    if (platform_.get() != ride) {
        platform_ = ride;
        stand_time_ = 0.0f;
    }
    stand_time_ += dt;
    const glm::vec3 pos = player.transform().position();
    glm::vec2 dir{0.0f, 1.0f};
    if (Point_AI* next = Next_Waypoint(pos))
        if (engine::Transform* t = next->Get_Target_Move(Type_AI::Smart, pos)) dir = Toward(pos, t->position());
    if (dir.y < 0.3f) dir = {0.0f, 1.0f};
    const bool turning = ride->game_object().get_component_in_parent<Laser_Rotate>() != nullptr;
    // Off the platform by a jump as soon as one lands on the ground beyond it (from a shuttle's
    // front edge; from anywhere on a turning deck, which carries the runner round).
    if ((turning || !Ground_Ahead(player, dir)) && Landing_Ok(player, dir, ride)) {
        Take_Off(dir, nullptr);
        return true;
    }
    // A turning deck carries the runner round to its front: hold still there, and now and then
    // step forward, in case the turn never brings it near enough to the far side.
    if (turning) {
        mode_ = Mode::Stand;
        since_progress_ = 0.0f;
        if (stand_time_ > kMaxStandSeconds && stand_time_ < kMaxStandSeconds + 0.3f && Ground_Ahead(player, dir)) {
            Feed(dir, false);
            return true;
        }
        if (stand_time_ > kMaxStandSeconds + 0.3f) stand_time_ = 0.0f;
        Feed({0.0f, 0.0f}, false);
        return true;
    }
    // A shuttle or a lift: forward to the deck's front edge, and wait there to be carried.
    since_progress_ = 0.0f;
    Run_Toward(player, dir);
    return true;
}

bool Autopilot::Landing_Ok(const Character_Controller& player, glm::vec2 dir, const engine::Transform* leaving) const {
    auto* physics = engine::PhysicsWorld::current();
    if (!physics) return true;
    const glm::vec3 feet = player.m_Ground_Check ? player.m_Ground_Check->position() : player.transform().position();
    const glm::vec3 d = glm::vec3(dir.x, 0.0f, dir.y) / std::max(0.01f, glm::length(dir));
    if (hazards_.Deck_Will_Be_Under(feet + d * kJumpReach, leaving)) return true;
    // Where a jump from here comes down (about 5 units on): ground that stays put, or a turning
    // deck, which is always within reach; not a shuttle or lift that moves on meanwhile, and not
    // the platform being left.
    for (float reach : {kJumpReach, kJumpReach + 0.5f}) {
        bool found = false;
        for (float h : {0.3f, -0.3f, -0.9f}) {
            for (engine::Collider* c : physics->overlap_sphere(feet + d * reach + glm::vec3(0.0f, h, 0.0f), 0.3f, player.m_Layer_Ground)) {
                engine::GameObject& go = c->game_object();
                if (leaving && (&go.transform() == leaving || go.transform().is_child_of(leaving))) continue;
                if (go.get_component_in_parent<Laser_Move_Up_Down>() || go.get_component_in_parent<Obj_Moving>()) continue;
                found = true;
            }
            if (found) break;
        }
        if (!found) return false;
    }
    return true;
}

bool Autopilot::Hesitate(glm::vec3 pos) {
    const float dt = engine::Time::delta_time();
    if (look_left_ > 0.0f) {
        look_left_ -= dt;
        return true;
    }
    Map_Controller* map = Map_Manager::Instance ? Map_Manager::Instance->Get_Map_Controller() : nullptr;
    engine::Transform* spans = map ? map->transform().find("Hazard_Spans") : nullptr;
    if (!spans) return false;
    for (engine::Transform* span : spans->children()) {
        const float start = span->position().z - span->local_scale().z / 2.0f;
        if (pos.z < start - kLookFrom || pos.z > start - kLookFrom + 1.0f) continue;
        if (std::find(looked_at_.begin(), looked_at_.end(), span->instance_id()) != looked_at_.end()) continue;
        looked_at_.push_back(span->instance_id());
        look_left_ = engine::Random::range(kLookSeconds.x, kLookSeconds.y);
        return true;
    }
    return false;
}

void Autopilot::Take_Off(glm::vec2 dir, engine::Transform* aim) {
    jump_point_ = aim;
    jump_frames_ = 1;
    left_ground_ = false;
    mode_ = Mode::Jump;
    jump_dir_ = dir;
    Feed(dir, true);
}

bool Autopilot::Walk_Bridge(Character_Controller& player) {
    Map_Controller* map = Map_Manager::Instance ? Map_Manager::Instance->Get_Map_Controller() : nullptr;
    if (!map || !player.Get_Is_Ground()) return false;
    const glm::vec3 pos = player.transform().position();
    for (Bridge_Controller* bridge : map->game_object().get_components_in_children<Bridge_Controller>()) {
        const auto known = std::find_if(bridges_.begin(), bridges_.end(), [&](const Bridge_Layout& b) { return b.bridge.get() == bridge; });
        if (known == bridges_.end()) continue;
        const Bridge_Route route(*bridge, known->centres);
        if (!route.Covers(pos)) continue;
        glm::vec3 step;
        if (!route.Next_Step(pos, step)) return false;
        mode_ = Mode::Bridge;
        Feed(Toward(pos, step), false);
        return true;
    }
    return false;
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
    if (mode_ == Mode::Jump) {
        ++jump_frames_;
        if (!player.Get_Is_Ground()) left_ground_ = true;
        engine::Transform* aim = jump_point_.get();
        const bool landed = left_ground_ && player.Get_Is_Ground() && jump_frames_ > kJumpHoldFrames;
        const bool never_left = !left_ground_ && jump_frames_ > 30;
        if (!landed && !never_left && !(aim && pos.z >= aim->position().z) && jump_frames_ < 240) {
            Feed(aim ? Toward(pos, aim->position()) : jump_dir_, jump_frames_ <= kJumpHoldFrames);
            return;
        }
        jump_point_ = nullptr;
        jump_frames_ = 0;
        mode_ = Mode::Run;
    }

    if (Walk_Bridge(player)) return;
    if (Ride_Platform(player, dt)) return;

    Point_AI* next = Next_Waypoint(pos);
    // A jump waypoint just passed: take off toward its jump point once the far side is there to
    // land on; until then walk up to the edge and wait (a shuttle docking there picks the runner
    // up).
    if (Point_AI* behind = current_.get(); behind && behind != next &&
        behind->m_Type_Action_AI == Type_Action_AI::Jump && behind != jumped_at_.get()) {
        const int i = behind->Get_Index_Nearest(pos);
        engine::Transform* aim = behind->Has_Jump_For(pos) ? behind->m_All_Target_Jump[static_cast<std::size_t>(i)].get() : nullptr;
        const glm::vec2 dir = aim ? Toward(pos, aim->position()) : glm::vec2(0.0f, 1.0f);
        // Already past where the jump was to land (a deck carried the runner over): on foot.
        if (aim && aim->position().z <= pos.z) {
            jumped_at_ = behind;
            current_ = next;
            Run_Toward(player, {0.0f, 1.0f});
            return;
        }
        // The jumps that carry the AIs over a laser arm are not for the bot: it times its run
        // through the sweep itself and jumps the beam that comes.
        if (hazards_.In_A_Sweep(behind->transform().position())) {
            jumped_at_ = behind;
            current_ = next;
            Run_Toward(player, dir);
            return;
        }
        if (!Landing_Ok(player, dir, nullptr)) {
            // Held back from the edge, clear of where a shuttle's deck docks.
            mode_ = Mode::Edge;
            since_progress_ = 0.0f;
            Feed({0.0f, 0.0f}, false);
            return;
        }
        jumped_at_ = behind;
        current_ = next;
        Take_Off(dir, aim);
        return;
    }
    current_ = next;
    mode_ = Mode::Run;
    // A player takes a look at a hazard before going in: a drawn moment, once a life.
    if (Hesitate(pos)) {
        Hold();
        return;
    }
    if (has_death_z_ && !paused_ && pos.z > death_z_ - 3.0f && pos.z < death_z_) {
        paused_ = true;
        pause_left_ = engine::Random::range(0.2f, 3.0f);
    }
    if (pause_left_ > 0.0f) {
        pause_left_ -= dt;
        Hold();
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
    const glm::vec3 pos = player.transform().position();
    // A laser beam about to sweep through the runner: over it.
    if (player.Get_Is_Ground() && hazards_.Beam_Coming(pos)) {
        Take_Off(dir, nullptr);
        return;
    }
    // Before a laser arm: in when a run straight through meets no beam.
    if (player.Get_Is_Ground() && hazards_.Wait_For_Sweep(pos, dir)) {
        Hold();
        return;
    }
    // No ground a step ahead: wait at the edge for a platform to come alongside.
    if (player.Get_Is_Ground() && !Ground_Ahead(player, dir)) {
        mode_ = Mode::Edge;
        Feed({0.0f, 0.0f}, false);
        return;
    }
    // A pendulum's ball about to swing through the runner's way: wait for it to pass.
    if (player.Get_Is_Ground() && hazards_.Ball_In_The_Way(pos, dir)) {
        Hold();
        return;
    }
    Feed(dir, false);
}

void Autopilot::Learn_Bridges() {
    // The layout is taken while every tile still lies where it was built.
    Map_Controller* map = Map_Manager::Instance ? Map_Manager::Instance->Get_Map_Controller() : nullptr;
    std::erase_if(bridges_, [](const Bridge_Layout& b) { return !b.bridge; });
    if (!map) return;
    for (Bridge_Controller* bridge : map->game_object().get_components_in_children<Bridge_Controller>())
        if (std::none_of(bridges_.begin(), bridges_.end(), [&](const Bridge_Layout& b) { return b.bridge.get() == bridge; }))
            bridges_.push_back({bridge, Bridge_Route::Layout(*bridge)});
}

void Autopilot::input_step() {
    hazards_.Sample(engine::Time::delta_time());
    Learn_Bridges();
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
