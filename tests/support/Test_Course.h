#pragma once
// A small world written in code, so that game-flow tests run the real flow on real colliders:
// flat ground, a step, a ledge, a gap, a platform that moves over a pit with its own death zone,
// a death zone under everything, a camera zone, a row of checkpoints with spawn and effect points
// and the end portal after the last one.
#include <memory>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Template.h"
#include "engine/tween/Tweens.h"
#include "game/game_flow/Check_Point_Controller.h"
#include "game/game_flow/Check_Point_Manager.h"
#include "game/game_flow/Collision_Change_Cam.h"
#include "game/game_flow/Detect_Died.h"
#include "game/game_flow/Map_Controller.h"
#include "game/game_flow/Stage_End_Controller.h"
#include "game/level/Collision_Change_Parent.h"

namespace test_course {

struct Options {
    int checkpoints = 5;
    std::string name = "Test_Course";
    float first_gate_z = 40.0f;  // the features come before the first gate
    float spacing = 12.0f;
    float width = 12.0f;
};

// Course measures the tests read back.
inline constexpr glm::vec3 kStart{0.0f, 0.05f, 0.0f};
inline constexpr float kStepTop = 0.25f;
inline constexpr float kLedgeTop = 1.0f;
inline constexpr float kGapStart = 14.0f, kGapEnd = 17.0f;
inline constexpr float kPitStart = 26.0f, kPitEnd = 29.0f;
inline constexpr float kCamZoneHeight = 8.0f;

inline float gate_z(const Options& o, int i) { return o.first_gate_z + o.spacing * static_cast<float>(i); }
inline glm::vec3 spawn_of(const Options& o, int i) { return {0.0f, 0.05f, gate_z(o, i) + 2.0f}; }
inline glm::vec3 effect_of(const Options& o, int i) { return {0.0f, 1.5f, gate_z(o, i)}; }
inline float end_z(const Options& o) { return gate_z(o, o.checkpoints - 1) + 10.0f; }
inline glm::vec3 portal_of(const Options& o) { return {0.0f, 1.5f, end_z(o) - 4.0f}; }

namespace detail {
inline engine::GameObject& child(engine::Scene& s, engine::Transform& parent, std::string name, glm::vec3 local) {
    engine::GameObject& go = s.create(std::move(name), &parent);
    go.transform().set_local_position(local);
    return go;
}
// A solid box on the ground layer spanning [x0,x1] x [y0,y1] x [z0,z1] of its parent.
inline engine::GameObject& block(engine::Scene& s, engine::Transform& parent, std::string name, glm::vec3 lo, glm::vec3 hi) {
    engine::GameObject& go = child(s, parent, std::move(name), (lo + hi) * 0.5f);
    go.set_layer(engine::Layers::ensure("Ground"));
    go.add_component<engine::BoxCollider>().size = hi - lo;
    return go;
}
inline engine::BoxCollider& trigger(engine::GameObject& go, glm::vec3 size, glm::vec3 center = glm::vec3(0.0f)) {
    auto& box = go.add_component<engine::BoxCollider>();
    box.is_trigger = true;
    box.size = size;
    box.center = center;
    return box;
}
}  // namespace detail

inline engine::GameObject& build(engine::Scene& s, engine::Transform* parent, const Options& o) {
    using namespace detail;
    engine::Scene::BuildScope scope(s);
    engine::GameObject& root = s.create(o.name, parent);
    engine::Transform& r = root.transform();
    auto& map = root.add_component<Map_Controller>();
    const float hw = o.width * 0.5f;
    const float end = end_z(o);

    // Ground, step, ledge, gap, pit.
    block(s, r, "Floor_A", {-hw, -1.0f, -8.0f}, {hw, 0.0f, kGapStart});
    block(s, r, "Step", {-hw, 0.0f, 4.0f}, {hw, kStepTop, kGapStart});
    block(s, r, "Ledge", {-hw, kStepTop, 9.0f}, {hw, kLedgeTop, kGapStart});
    block(s, r, "Floor_B", {-hw, -1.0f, kGapEnd}, {hw, 0.0f, kPitStart});
    block(s, r, "Floor_C", {-hw, -1.0f, kPitEnd}, {hw, 0.0f, end + 6.0f});

    // A platform that shuttles sideways over the pit, with its riding trigger.
    engine::GameObject& platform = block(s, r, "Platform_Moving", {-1.5f, -0.5f, kPitStart}, {1.5f, 0.0f, kPitEnd});
    platform.transform().set_local_position({-3.0f, -0.25f, (kPitStart + kPitEnd) * 0.5f});
    auto& solid = *platform.get_component<engine::BoxCollider>();
    solid.set_kinematic_marker(true);
    engine::GameObject& ride = child(s, platform.transform(), "Ride", {0.0f, 0.6f, 0.0f});
    detail::trigger(ride, {3.0f, 1.0f, 3.0f}).set_kinematic_marker(true);
    auto& riding = ride.add_component<Collision_Change_Parent>();
    riding.m_New_Parent = &platform.transform();
    engine::tweens::move_local(platform.transform(), {3.0f, -0.25f, (kPitStart + kPitEnd) * 0.5f}, 2.0f)
        .set_ease(engine::Ease::Linear)
        .set_loops(-1, engine::LoopType::Yoyo);

    // Death zones: one just under the pit, one under the whole course.
    engine::GameObject& pit = child(s, r, "Death_Pit", {0.0f, -3.0f, (kPitStart + kPitEnd) * 0.5f});
    detail::trigger(pit, {o.width, 2.0f, kPitEnd - kPitStart});
    pit.add_component<Detect_Died>();
    engine::GameObject& under = child(s, r, "Death_Under", {0.0f, -8.0f, end * 0.5f});
    detail::trigger(under, {o.width * 6.0f, 2.0f, end + 60.0f});
    under.add_component<Detect_Died>();

    // Camera zone over the ledge.
    engine::GameObject& cam = child(s, r, "Camera_Zone", {0.0f, 2.0f, 11.5f});
    detail::trigger(cam, {o.width, 4.0f, 5.0f});
    auto& zone = cam.add_component<Collision_Change_Cam>();
    zone.m_Offset_Cams = {0.0f, kCamZoneHeight, -10.0f};
    zone.m_Offset_Cam_Exit = {0.0f, 5.0f, -10.0f};

    // Checkpoints.
    engine::GameObject& points = child(s, r, "Check_Points", glm::vec3(0.0f));
    auto& manager = points.add_component<Check_Point_Manager>();
    manager.m_Pos_Start = kStart;
    for (int i = 0; i < o.checkpoints; ++i) {
        engine::GameObject& holder = child(s, points.transform(), "Check_Point_" + std::to_string(i), {0.0f, 0.0f, gate_z(o, i)});
        engine::GameObject& gate = child(s, holder.transform(), "Gate", glm::vec3(0.0f));
        auto& box = detail::trigger(gate, {o.width, 3.0f, 1.0f}, {0.0f, 1.5f, 0.0f});
        auto& cp = gate.add_component<Check_Point_Controller>();
        cp.m_Collider = &box;
        cp.m_Pos_Spawn = &child(s, gate.transform(), "Spawn", {0.0f, 0.05f, 2.0f}).transform();
        cp.m_Pos_Effect = &child(s, gate.transform(), "Effect", {0.0f, 1.5f, 0.0f}).transform();
        cp.m_Is_End_Map = i == o.checkpoints - 1;
        manager.m_All_Check_Point.emplace_back(&holder.transform());
    }

    // The end portal, its effects off until the world is finished; one empty effect slot.
    engine::GameObject& stage = child(s, r, "Stage_End", {0.0f, 0.0f, end - 4.0f});
    auto& end_ctrl = stage.add_component<Stage_End_Controller>();
    engine::GameObject& portal = child(s, stage.transform(), "Portal_Effect", {0.0f, 1.5f, 0.0f});
    portal.set_active(false);
    end_ctrl.m_Effect_Portal = &portal;
    for (int i = 0; i < 2; ++i) {
        engine::GameObject& fx = child(s, stage.transform(), "End_Effect_" + std::to_string(i), {i ? 3.0f : -3.0f, 1.0f, 0.0f});
        fx.set_active(false);
        end_ctrl.m_All_Effect.emplace_back(&fx);
        if (i == 0) end_ctrl.m_All_Effect.emplace_back();
    }

    map.m_Check_Point_Manager = &manager;
    map.m_Stage_End_Controller = &end_ctrl;
    return root;
}

inline std::shared_ptr<const engine::Template> make(Options o = {}) {
    return std::make_shared<engine::BuilderTemplate>(
        [o](engine::Scene& s, engine::Transform* parent) -> engine::GameObject& { return build(s, parent, o); }, o.name);
}

}  // namespace test_course
