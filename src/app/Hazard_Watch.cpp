/*
 * Predicts where moving decks, turning beams and swinging balls will be from two successive
 * frames. Sample has to run each frame before the questions are asked: it rebuilds shuttles_,
 * sweeps_ and swings_, taking speeds from the previous lists by matching components, and the const
 * queries project those lists forward. The components to sample come from stock_, which Stocked
 * refills when the map or the scene's structure count changes. A hazard sampled for the first time
 * has zero speed, so its motion shows from the second sample.
 */
#include "app/Hazard_Watch.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "app/Autopilot.h"
#include "engine/core/Math.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "game/game_flow/Map_Controller.h"
#include "game/game_flow/Map_Manager.h"
#include "game/level/Collision_Change_Parent.h"
#include "game/level/Laser_Move_Up_Down.h"
#include "game/level/Laser_Rotate.h"
#include "game/level/Obstacle_Ball.h"
#include "game/level/Obstacle_Controller.h"

namespace app {

namespace {
Map_Controller* Loaded_Map() { return Map_Manager::Instance ? Map_Manager::Instance->Get_Map_Controller() : nullptr; }

// What a walk of the active hierarchy would find of a kept component now.
template <class T>
T* Active(const engine::Ref<T>& ref) {
    T* t = ref.get();
    return t && !t->is_destroy_requested() && t->game_object().active_in_hierarchy() ? t : nullptr;
}

template <class T>
std::vector<engine::Ref<T>> All_Below(engine::GameObject& go) {
    std::vector<engine::Ref<T>> out;
    for (T* t : go.get_components_in_children<T>(true)) out.emplace_back(t);
    return out;
}
}  // namespace

Hazard_Watch::Stock& Hazard_Watch::Stocked(Map_Controller& map) {
    const std::uint64_t structure = map.scene().structure_changes();
    if (stock_.map == &map && stock_.structure == structure) return stock_;
    stock_ = Stock{&map, structure, All_Below<Laser_Move_Up_Down>(map.game_object()), {}, {}};
    // Each arm starts with a null pivot, which no live pivot equals, so Sample_Sweeps_And_Swings
    // gathers its beams when it first reads the arm.
    for (const auto& arm : All_Below<Laser_Rotate>(map.game_object())) stock_.arms.push_back({arm, nullptr, {}});
    for (Obstacle_Controller* o : map.game_object().get_components_in_children<Obstacle_Controller>(true))
        if (o->game_object().get_component_in_parent<Obstacle_Ball>()) stock_.balls.emplace_back(o);
    return stock_;
}

void Hazard_Watch::Sample(float dt) {
    Sample_Shuttles(dt);
    Sample_Sweeps_And_Swings(dt);
}

void Hazard_Watch::Sample_Shuttles(float dt) {
    Map_Controller* map = Loaded_Map();
    std::vector<Shuttle> now;
    // A dt of zero cannot be divided by. Such a frame, or one without a map, leaves the list
    // empty, so the next sample finds no earlier position and velocities restart at zero.
    if (map && dt > 0.0f)
        for (const auto& kept : Stocked(*map).movers) {
            Laser_Move_Up_Down* mover = Active(kept);
            if (!mover) continue;
            engine::Transform* deck = mover->m_Model_Move.get();
            Collision_Change_Parent* ride = mover->m_Collision_Change_Parent.get();
            auto* box = ride ? ride->game_object().get_component<engine::BoxCollider>() : nullptr;
            if (!deck || !box) continue;
            Shuttle s{mover, deck->position(), glm::vec3(0.0f), glm::vec2(box->size.x, box->size.z) * 0.5f};
            for (const Shuttle& before : shuttles_)
                if (before.mover.get() == mover) s.velocity = (s.at - before.at) / dt;
            now.push_back(s);
        }
    shuttles_ = std::move(now);
}

bool Hazard_Watch::Deck_Will_Be_Under(glm::vec3 landing, const engine::Transform* leaving) const {
    for (const Shuttle& s : shuttles_) {
        Laser_Move_Up_Down* mover = s.mover.get();
        if (!mover || (leaving && leaving == mover->m_Model_Move.get())) continue;
        // Where the deck will be when the runner comes down: along its leg, turning at the ends.
        const glm::vec3 a = mover->m_Pos_Start, b = mover->m_Pos_Target;
        const float length = glm::length(b - a);
        if (length < 1e-3f) continue;
        const glm::vec3 u = (b - a) / length;
        // k is the deck's place on its leg as a fraction, 0 at the start and 1 at the target. Past
        // an end it folds back: 1.2 becomes 0.8 and -0.3 becomes 0.3.
        float k = glm::dot(s.at + s.velocity * Autopilot::kJumpSeconds - a, u) / length;
        if (k > 1.0f) k = 2.0f - k;
        if (k < 0.0f) k = -k;
        const glm::vec3 c = a + u * (length * k);
        // The landing must lie inside the deck's edges by 0.4 in x and 0.6 in z (half.y is the z
        // half): with half = (2, 3), within 1.6 and 2.4 of its centre. Height is not compared.
        if (std::abs(landing.x - c.x) < s.half.x - 0.4f && std::abs(landing.z - c.z) < s.half.y - 0.6f) return true;
    }
    return false;
}

void Hazard_Watch::Sample_Sweeps_And_Swings(float dt) {
    Map_Controller* map = Loaded_Map();
    std::vector<Sweep> lasers;
    std::vector<Swing> balls;
    if (map && dt > 0.0f) {
        Stock& stock = Stocked(*map);
        for (Arm& kept : stock.arms) {
            Laser_Rotate* arm = Active(kept.arm);
            if (!arm) continue;
            engine::Transform* pivot = arm->m_Model_Move.get();
            if (!pivot || !pivot->game_object().active_in_hierarchy()) continue;
            if (kept.pivot != pivot) {
                kept.pivot = pivot;
                kept.beams = All_Below<Obstacle_Controller>(pivot->game_object());
            }
            // Lethal beams only: a turning deck is not dodged.
            float reach = 0.0f;
            for (const auto& kept_beam : kept.beams) {
                Obstacle_Controller* beam = Active(kept_beam);
                if (!beam) continue;
                auto* box = beam->game_object().get_component<engine::BoxCollider>();
                const glm::vec3 c = beam->transform().position() - pivot->position();
                // Reach is the farthest beam end in the ground plane: a centre 3 out with a box 4
                // long in x gives 5.
                reach = std::max(reach, std::sqrt(c.x * c.x + c.z * c.z) + (box ? box->size.x / 2.0f : 0.0f));
            }
            if (reach <= 0.0f) continue;
            const glm::vec3 r = pivot->right();
            Sweep s{arm, pivot->position(), engine::Math::atan2(r.z, r.x), 0.0f, reach};
            for (const Sweep& before : sweeps_)
                if (before.arm.get() == arm) {
                    // The angle jumps at half a turn, so the difference is brought back into -pi
                    // to pi: from 3.1 to -3.1 is -6.2, which becomes about 0.08.
                    float d = s.angle - before.angle;
                    while (d > glm::pi<float>()) d -= glm::two_pi<float>();
                    while (d < -glm::pi<float>()) d += glm::two_pi<float>();
                    s.rate = d / dt;
                }
            lasers.push_back(s);
        }
        for (const auto& kept : stock.balls) {
            Obstacle_Controller* o = Active(kept);
            if (!o) continue;
            Swing b{o, o->transform().position(), glm::vec3(0.0f)};
            for (const Swing& before : swings_)
                if (before.ball.get() == o) b.velocity = (b.at - before.at) / dt;
            balls.push_back(b);
        }
    }
    // Replaced only now, because the loops above look up the previous frame in the old lists.
    sweeps_ = std::move(lasers);
    swings_ = std::move(balls);
}

namespace {
// Seconds until a beam line through pivot, at angle now turning at rate (radians), meets a runner
// at p (less the runner's own width); the line repeats every half turn.
float Time_To_Beam(glm::vec2 p, glm::vec2 pivot, float angle, float rate) {
    // The gap is measured in the direction of turn, reduced to one half turn, then shortened by
    // the angle 0.6 units fill at distance r. With the runner at bearing 1.0 and 6 away, and the
    // beam at 0.4 turning at 2, 0.6 less about 0.1 is 0.5, so 0.25 seconds. The result is negative
    // when the beam is already within that width. rate must not be zero; both callers skip arms
    // slower than 0.001.
    const glm::vec2 d = p - pivot;
    const float r = glm::length(d);
    float gap = (engine::Math::atan2(d.y, d.x) - angle) * (rate > 0.0f ? 1.0f : -1.0f);
    gap = std::fmod(gap, glm::pi<float>());
    if (gap < 0.0f) gap += glm::pi<float>();
    gap -= engine::Math::asin(std::min(1.0f, 0.6f / std::max(r, 0.6f)));
    return gap / std::abs(rate);
}
}  // namespace

bool Hazard_Watch::In_A_Sweep(glm::vec3 pos) const {
    for (const Sweep& s : sweeps_)
        if (glm::length(glm::vec2(pos.x - s.pivot.x, pos.z - s.pivot.z)) < s.reach + 1.0f) return true;
    return false;
}

bool Hazard_Watch::Beam_Coming(glm::vec3 pos) const {
    for (const Sweep& s : sweeps_) {
        const float r = glm::length(glm::vec2(pos.x - s.pivot.x, pos.z - s.pivot.z));
        // Nearer the pivot than 0.6, the runner's width alone fills a quarter turn in
        // Time_To_Beam.
        if (r > s.reach + 0.5f || r < 0.6f || std::abs(s.rate) < 1e-3f) continue;
        if (Time_To_Beam({pos.x, pos.z}, {s.pivot.x, s.pivot.z}, s.angle, s.rate) < Autopilot::kLaserJumpLead) return true;
    }
    return false;
}

bool Hazard_Watch::Wait_For_Sweep(glm::vec3 pos, glm::vec2 dir) const {
    // Scaled to the run speed. A zero dir gives a zero step, which the test for heading towards
    // the pivot then turns away.
    const glm::vec2 step = dir * (Autopilot::kRunSpeed / std::max(0.01f, glm::length(dir)));
    for (const Sweep& s : sweeps_) {
        const glm::vec2 pivot{s.pivot.x, s.pivot.z};
        const float r = glm::length(glm::vec2(pos.x, pos.z) - pivot);
        // Only on the way in, just outside the sweep.
        if (r < s.reach + 0.4f || r > s.reach + 1.6f || std::abs(s.rate) < 1e-3f) continue;
        if (glm::dot(pivot - glm::vec2(pos.x, pos.z), step) <= 0.0f) continue;
        // Would a run straight through, started after a wait, meet a beam? Walk it in steps:
        // inside the sweep the beam must not reach the runner before it is out again.
        auto meets_a_beam = [&](float wait) {
            for (float t = 0.0f; t < 4.0f; t += 0.05f) {
                const glm::vec2 at = glm::vec2(pos.x, pos.z) + step * t;
                // The run starts outside as well, so being outside counts as having passed only
                // after half a second; before that it is still the approach.
                if (glm::length(at - pivot) > s.reach + 0.5f) {
                    if (t > 0.5f) return false;  // through and out
                    continue;
                }
                // The beam is advanced by the wait plus the running time. 0.06 is just over the
                // 0.05 step, so a beam due before the next sample counts as met.
                if (Time_To_Beam(at, pivot, s.angle + s.rate * (wait + t), s.rate) < 0.06f) return true;
            }
            return false;
        };
        if (!meets_a_beam(0.0f)) continue;
        // Wait when a later start gets through (within one half turn of the beams); when none
        // does, go, and jump the beam that comes.
        const float period = glm::pi<float>() / std::abs(s.rate);
        for (float wait = 0.1f; wait < period; wait += 0.1f)
            if (!meets_a_beam(wait)) return true;
    }
    return false;
}

bool Hazard_Watch::Ball_In_The_Way(glm::vec3 pos, glm::vec2 dir) const {
    for (const Swing& b : swings_) {
        const float dz = b.at.z - pos.z;
        // Only a ball ahead whose swing the runner is about to walk through.
        if (dir.y <= 0.0f || dz < -1.4f || dz > 2.8f) continue;
        for (float t = 0.0f; t <= 1.0f; t += 0.1f) {
            const glm::vec3 ball = b.at + b.velocity * t;
            const glm::vec3 me = pos + glm::vec3(dir.x, 0.0f, dir.y) * (4.0f * t);
            // A ball swinging high passes over: with the runner at height 0, a centre at 3 puts
            // the underside at 2.1, above the 1.9 limit, while a centre at 2.5 does not clear it.
            if (ball.y - 0.9f < me.y + 1.9f && std::abs(ball.x - me.x) < 1.6f && std::abs(ball.z - me.z) < 1.5f) return true;
        }
    }
    return false;
}

}  // namespace app
