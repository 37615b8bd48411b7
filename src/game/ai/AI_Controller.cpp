/*
 * Steers a runner by holding one target and one direction at a time. Loop_Update is a chain of
 * early returns in which a null m_Target_Move leads to Choose_Target; Land, a Normal order, a
 * restart and leaving a bridge all clear that reference to ask for a new choice. Choosing also
 * starts the hop chain, whose delayed calls end in Jump, where a waypoint's Jump order arrives
 * too. From then on m_Is_AI_Jump swaps the run direction for the jump direction until Land. Both
 * kinds of direction reach the body through Move.
 */
#include "game/ai/AI_Controller.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "game/ai/Map_Point_AI_Manager.h"
#include "game/ai/Point_AI.h"
#include "game/characters/Character_Controller.h"
#include "game/foundation/DataSaved.h"
#include "game/foundation/Type_Emotion.h"
#include "game/game_flow/Game_Controller.h"
#include "game/game_flow/Map_Controller.h"
#include "game/game_flow/Map_Manager.h"
#include "game/level/Bridge_Controller.h"
#include "game/level/Collision_Change_Parent.h"

namespace {
// Looked up at each choice and not cached, so a newly loaded map is picked up; null while there is
// no Map_Manager or no map.
Map_Point_AI_Manager* Waypoints() {
    Map_Controller* map = Map_Manager::Instance ? Map_Manager::Instance->Get_Map_Controller() : nullptr;
    return map ? map->Get_Map_Point_AI_Manager() : nullptr;
}
}  // namespace

// ---- directions ------------------------------------------------------------------------------

glm::vec2 AI_Controller::Direction_Of(glm::vec2 d) {
    // An offset of (3, 6) is divided by 6 and gives (0.5, 1). An offset of (-5, 0.5) has no
    // component above 1 and is returned whole; Clamp_Dir_Move later turns it into (-1, 0.1).
    if (d.x > 1.0f || d.y > 1.0f) return d / std::max(d.x, d.y);
    return d;
}

glm::vec2 AI_Controller::Clamp_Dir_Move(glm::vec2 v) {
    // Dividing by the magnitude keeps the sign and the heading: (-4, 2) becomes (-1, 0.5).
    if (std::abs(v.x) > 1.0f) return v / std::abs(v.x);
    if (std::abs(v.y) > 1.0f) return v / std::abs(v.y);
    return v;
}

glm::vec2 AI_Controller::Direction_Toward(glm::vec3 point) const {
    const glm::vec3 own = transform().position();
    // Height is dropped: world X becomes the first component and world Z, the direction of the
    // course, the second.
    return Direction_Of(glm::vec2(point.x - own.x, point.z - own.z));
}

glm::vec2 AI_Controller::Get_Dir_Jump(glm::vec2 target_Jump) const {
    return target_Jump * (m_Power_Jump <= 0.0f ? 1.0f : m_Power_Jump);
}

float AI_Controller::Get_Time_Reset_Thinking() const {
    switch (m_Type_AI) {
        case Type_AI::Stupid: return engine::Random::range(0.0f, 0.5f);
        case Type_AI::Normal: return engine::Random::range(0.0f, 0.25f);
        default: return 0.0f;
    }
}

// The owner link ends the call together with this object. The returned handle is for callers that
// may have to cancel sooner, as the thinking pause and the hop chain do.
engine::Tween AI_Controller::Delayed(float seconds, std::function<void()> fn) {
    engine::Tween t = engine::Scheduler::current()->delayed_call(seconds, std::move(fn), true);
    t.set_owner(*this);
    return t;
}

// ---- per-frame step --------------------------------------------------------------------------

void AI_Controller::Loop_Update() {
    Character_Controller* body = m_Character_Controller.get();
    if (!body || body->Get_Is_Died()) return;
    // Runs before the thinking and stop tests, so a change of place is noticed even while this
    // runner stands still.
    Loop_Check_Pass_Player();
    // While thinking the input is zero (On_Move_End wrote it); while stopped the body ignores it.
    if (m_Is_Thinking || m_Is_Stop_Move) return;
    if (m_Is_In_Bridge) {
        Loop_Move_In_Bridge();
        return;
    }
    // A waypoint that no longer exists counts as none.
    if (!m_Target_Move) {
        Choose_Target();
        return;
    }
    glm::vec2 v = m_Dir_Move;
    if (m_Is_AI_Jump) {
        // The body may still report ground just after the order, before it has left it. Without
        // the ready flag that frame would count as the landing and end the jump at once.
        if (m_Is_Ready_Check_Jump && body->Get_Is_Ground()) {
            Land();
            return;
        }
        v = m_Dir_Jump;
    }
    Move(Clamp_Dir_Move(v));
}

void AI_Controller::Choose_Target() {
    Map_Point_AI_Manager* manager = Waypoints();
    if (!manager) return;  // no world loaded: the runner stands
    const glm::vec3 pos = transform().position();
    // m_Id_Prev is the waypoint that last gave a Normal order; skipping it keeps the runner from
    // choosing the one it has just reached.
    Point_AI* waypoint = manager->Get_Target_Move(pos, m_Id_Prev);
    m_Target_Move = waypoint;
    if (!waypoint) return;
    engine::Transform* point = waypoint->Get_Target_Move(m_Type_AI, pos);
    m_Pos_Target_Move = point;
    // The direction is computed once, from where the runner stands now. A waypoint without a
    // usable target point gives zero, so the runner stays without run input until a hop lands or
    // an order arrives.
    m_Dir_Move = point ? Direction_Toward(point->position()) : glm::vec2(0.0f);
    engine::Trace::event("ai_target", {{"runner", game_object().name()},
                                       {"waypoint", waypoint->game_object().name()},
                                       {"dir", {m_Dir_Move.x, m_Dir_Move.y}}});
    if (Character_Controller* body = m_Character_Controller.get()) body->On_Move_Start();
    Start_AI_Thinking();
}

void AI_Controller::Move(glm::vec2 v) {
    Character_Controller* body = m_Character_Controller.get();
    if (!body || body->Get_Is_Died()) return;
    body->Set_On_Move(v);
}

// Ends an ordered jump. Dropping the waypoint makes Loop_Update choose again from the landing
// spot, but only after the pause, because the thinking flag is tested first.
void AI_Controller::Land() {
    m_Is_AI_Jump = false;
    m_Target_Move = nullptr;
    m_Is_Thinking = true;
    if (Character_Controller* body = m_Character_Controller.get()) body->On_Move_End();
    // An older pause still pending would otherwise clear the flag early and cut the new pause
    // short.
    m_Tween_Thinking.kill();
    engine::Ref<AI_Controller> self(this);
    m_Tween_Thinking = Delayed(Get_Time_Reset_Thinking(), [self] {
        if (self) self->m_Is_Thinking = false;
    });
}

// ---- jumps and random hops -------------------------------------------------------------------

void AI_Controller::Start_AI_Thinking() {
    m_Tween_Loop_Jump.kill();
    Loop_Is_Thinking();
}

// Each delayed call makes its hop and then schedules the next one, so the chain runs until its
// tween is killed. On a bridge the hop is left out but the scheduling goes on, since choosing a
// tile starts the chain again. Smart runners have no chain and jump only on a waypoint's order.
void AI_Controller::Loop_Is_Thinking() {
    engine::Ref<AI_Controller> self(this);
    switch (m_Type_AI) {
        case Type_AI::Smart: return;
        case Type_AI::Stupid: {
            const float delay = engine::Random::range(0.25f, 1.0f);
            m_Tween_Loop_Jump.kill();
            m_Tween_Loop_Jump = Delayed(delay, [self] {
                if (!self) return;
                if (!self->m_Is_In_Bridge) self->Jump(self->m_Dir_Move, false);
                self->Loop_Is_Thinking();
            });
            return;
        }
        default: {
            // A third of the attempts (r mod 3 = 1 of 0..99) are skipped.
            const bool skip = engine::Random::range(0, 99) % 3 == 1;
            // With 1 to 4 s between attempts and a third of them skipped, Normal hops far less
            // often than Stupid, which tries every 0.25 to 1 s.
            const float delay = engine::Random::range(1.0f, 4.0f);
            m_Tween_Loop_Jump.kill();
            m_Tween_Loop_Jump = Delayed(delay, [self, skip] {
                if (!self) return;
                if (!self->m_Is_In_Bridge && !skip) self->Jump(self->m_Dir_Move, false);
                self->Loop_Is_Thinking();
            });
            return;
        }
    }
}

// Random hops pass false for is_Kill_Jump because they run inside the chain and schedule its next
// link themselves.
void AI_Controller::Jump(glm::vec2 target_Jump, bool is_Kill_Jump) {
    // A waypoint's jump ends the hop chain until the next target is chosen.
    if (is_Kill_Jump) m_Tween_Loop_Jump.kill();
    m_Is_AI_Jump = true;
    // The power from the last order stays in force, so later random hops are scaled by it too.
    if (m_Power_Jump <= 0.0f) m_Power_Jump = 1.0f;
    m_Dir_Jump = Get_Dir_Jump(target_Jump);
    m_Is_Ready_Check_Jump = false;
    engine::Ref<AI_Controller> self(this);
    Delayed(kReadyCheckJump, [self] {
        if (self) self->m_Is_Ready_Check_Jump = true;
    });
    // In the air no jump happens, but the brain still steers along m_Dir_Jump until it lands.
    if (Character_Controller* body = m_Character_Controller.get()) body->Jump();
}

// ---- orders from the course ------------------------------------------------------------------

void AI_Controller::Set_Type_Action(Type_Action_AI type_Action_AI, glm::vec2 target_Jump, float power_Jump) {
    // Stored before the switch because Jump reads it through Get_Dir_Jump.
    m_Power_Jump = power_Jump;
    m_Id_Prev = -1;
    switch (type_Action_AI) {
        case Type_Action_AI::Normal:
            // The identity has to be taken before the next line clears the reference. Orders of
            // the other kinds leave m_Id_Prev at -1, so nothing is skipped at the next choice.
            if (Point_AI* current = m_Target_Move.get()) m_Id_Prev = current->transform().instance_id();
            m_Target_Move = nullptr;
            break;
        case Type_Action_AI::Jump: Jump(target_Jump, true); break;
        // Nothing is stopped here: standing is decided in Change_State_Is_Ground, from the
        // platform under the runner.
        case Type_Action_AI::Stand: break;
    }
}

// Only a grounded runner on a Collision_Change_Parent changes the stop flag. In the air, or on
// ground without one, the flag keeps its value.
void AI_Controller::Change_State_Is_Ground() {
    auto* body = m_Character_Controller.get();
    if (!body || !body->Get_Is_Ground()) return;
    if (auto* trigger = body->Get_Collision_Change_Parent())
        Set_Stop_Move(trigger->Get_Type_Action_AI() == Type_Action_AI::Stand);
}

void AI_Controller::Set_Stop_Move(bool is_Stop) {
    if (is_Stop != m_Is_Stop_Move) engine::Trace::event("ai_stand", {{"runner", game_object().name()}, {"stop", is_Stop}});
    m_Is_Stop_Move = is_Stop;
    // The body is told on every call, while the trace above records changes only.
    if (auto* body = m_Character_Controller.get()) body->Set_Stop_Move(is_Stop);
}

void AI_Controller::Set_Is_New_Game_Play() {
    auto* body = m_Character_Controller.get();
    if (!body) return;
    // The body's restart leads back to On_Restart below, so the brain needs no reset of its own
    // here.
    body->Update_New_Skin();
    body->On_Restart(false);
}

void AI_Controller::On_Restart() {
    m_Target_Move = nullptr;
    m_Is_Jump = false;
    m_Is_Thinking = false;
    m_Is_Pass_Player = false;
    m_Is_Stop_Move = false;
}

// ---- the tile bridge -------------------------------------------------------------------------

void AI_Controller::Set_Is_In_Bridge(Bridge_Controller* bridge_Controller, bool is_In_Bridge) {
    if (is_In_Bridge != m_Is_In_Bridge)
        engine::Trace::event("ai_bridge", {{"runner", game_object().name()}, {"in", is_In_Bridge}});
    m_Bridge_Controller = bridge_Controller;
    // Clearing the tile makes the first step on the bridge ask for one, and clearing the list at
    // the end lets a second visit target the same tiles again.
    m_Target_Move_In_Bridge = nullptr;
    m_Is_In_Bridge = is_In_Bridge;
    if (is_In_Bridge)
        m_Tween_Loop_Jump.kill();  // no random hop on the tiles
    else
        m_Target_Move = nullptr;   // choose a waypoint again past the bridge
    m_Id_Tile_Bridge_Moved.clear();
}

// Alternates between two kinds of frame: one picks a tile and fixes the direction without moving,
// the following ones run that way until the tile is passed.
void AI_Controller::Loop_Move_In_Bridge() {
    Bridge_Controller* bridge = m_Bridge_Controller.get();
    if (!bridge) {
        // The bridge went with its world (a new world was loaded while this runner stood in its
        // zone): no zone will report the exit, so leave bridge mode here.
        Set_Is_In_Bridge(nullptr, false);
        return;
    }
    const glm::vec3 pos = transform().position();
    if (!m_Target_Move_In_Bridge) {
        engine::Transform* tile = bridge->Get_Target_Move(pos, m_Id_Tile_Bridge_Moved);
        m_Target_Move_In_Bridge = tile;
        m_Pos_Target_Move = tile;
        // Nothing to aim at: the last input stays and the next frame asks again.
        if (!tile) return;
        // The list goes back to the bridge with the next request; the search keeps each identity
        // in it once.
        const int id = tile->instance_id();
        if (std::find(m_Id_Tile_Bridge_Moved.begin(), m_Id_Tile_Bridge_Moved.end(), id) == m_Id_Tile_Bridge_Moved.end())
            m_Id_Tile_Bridge_Moved.push_back(id);
        if (DataSaved::Get_Current_Level(DataSaved::Get_Curr_Type_Map()) <= 0) {
            // Early in a world the AIs drift sideways over the bridge instead of heading for tiles.
            const int r = engine::Random::range(0, 98);
            const float z = engine::Random::range(0.0f, 0.5f);
            // Of the values 0 to 98, the 49 odd ones drift to -X and the 50 even ones to +X, so
            // the sides are nearly even. The forward part is at most 0.5.
            m_Dir_Move = glm::vec2(r % 2 == 1 ? -1.0f : 1.0f, z);
        } else {
            m_Dir_Move = Direction_Toward(tile->position());
        }
        engine::Trace::event("ai_tile", {{"runner", game_object().name()},
                                         {"tile", tile->game_object().name()},
                                         {"dir", {m_Dir_Move.x, m_Dir_Move.y}}});
        if (Character_Controller* body = m_Character_Controller.get()) body->On_Move_Start();
        Start_AI_Thinking();
        return;
    }
    Move(Clamp_Dir_Move(m_Dir_Move));
    engine::Transform* target = m_Pos_Target_Move.get();
    // Passing is judged by Z alone, so a runner well to the side of the tile is done with it too.
    // A tile that was destroyed also leads to a new choice.
    if (!target || pos.z > target->position().z) m_Target_Move_In_Bridge = nullptr;
}

// ---- the overtaking check --------------------------------------------------------------------

void AI_Controller::Loop_Check_Pass_Player() {
    const bool ahead = Game_Controller::Instance && Game_Controller::Instance->Check_Pass_Player(transform().position().z);
    // Acting on changes only plays the emotion once per overtaking, not every frame. Without a
    // Game_Controller the answer is "not ahead".
    if (ahead == m_Is_Pass_Player) return;
    m_Is_Pass_Player = ahead;
    engine::Trace::event("ai_pass", {{"runner", game_object().name()}, {"ahead", ahead}});
    if (Character_Controller* body = m_Character_Controller.get())
        body->Play_Anim_Emoji(ahead ? Type_Emotion::Happy : Type_Emotion::Sad);
}

// A missing body counts as not dead.
bool AI_Controller::Get_Is_Die() const {
    auto* body = m_Character_Controller.get();
    return body && body->Get_Is_Died();
}

void AI_Controller::on_destroy() {
    // The landing check dies with the object through its owner link.
    m_Tween_Thinking.kill();
    m_Tween_Loop_Jump.kill();
}

void AI_Controller::Register_Type(engine::ComponentRegistry& registry) {
    // Only these two members come from the scene; the others start from their defaults in the
    // class.
    registry.add<AI_Controller>("AI_Controller")
        .field("m_Type_AI", &AI_Controller::m_Type_AI)
        .field("m_Character_Controller", &AI_Controller::m_Character_Controller);
}
