/*
 * Builds a complete obstacle course in code: decks, a moving platform, death zones, checkpoints,
 * an end portal and scenery. make wraps build in a template, and a run of build creates one root
 * with the whole course below it. Small helpers create nodes, hang meshes or trigger boxes on them
 * and return them for further wiring; build finally hands the checkpoint manager and the portal
 * controller to the Map_Controller on the root. The course runs along +Z with its main floors'
 * tops at y 0, and nodes are placed relative to their parent.
 */
#include "app/DemoCourse.h"

#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/WorldLabel.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/tween/Tweens.h"
#include "game/game_flow/Check_Point_Controller.h"
#include "game/game_flow/Check_Point_Manager.h"
#include "game/game_flow/Detect_Died.h"
#include "game/game_flow/Map_Controller.h"
#include "game/game_flow/Stage_End_Controller.h"
#include "game/level/Collision_Change_Parent.h"

namespace app {

namespace {

using engine::GameObject;
using engine::Material;
using engine::MeshKind;
using engine::MeshRenderer;
using engine::Scene;
using engine::Transform;

struct Palette {
    std::shared_ptr<Material> deck = Material::create("Deck", {0.42f, 0.66f, 0.98f, 1});
    std::shared_ptr<Material> deck_alt = Material::create("Deck_Alt", {1.0f, 0.66f, 0.32f, 1});
    std::shared_ptr<Material> side = Material::create("Side", {0.3f, 0.34f, 0.62f, 1});
    std::shared_ptr<Material> stripe = Material::create("Stripe", {1.0f, 1.0f, 1.0f, 1});
    std::shared_ptr<Material> pillar = Material::create("Pillar", {1.0f, 0.42f, 0.42f, 1});
    std::shared_ptr<Material> gate = Material::create("Gate", {1.0f, 0.85f, 0.25f, 1});
    std::shared_ptr<Material> bar = Material::create("Bar", {0.95f, 0.3f, 0.55f, 1});
    std::shared_ptr<Material> portal = Material::create("Portal", {0.6f, 0.4f, 1.0f, 1});
    std::shared_ptr<Material> trunk = Material::create("Trunk", {0.55f, 0.36f, 0.24f, 1});
    std::shared_ptr<Material> leaves = Material::create("Leaves", {0.4f, 0.8f, 0.45f, 1});
    std::shared_ptr<Material> cloud = Material::create("Cloud", {1.0f, 1.0f, 1.0f, 1});
    std::shared_ptr<Material> island = Material::create("Island", {0.5f, 0.82f, 0.55f, 1});
    std::shared_ptr<Material> rock = Material::create("Rock", {0.62f, 0.55f, 0.7f, 1});
    Palette() {
        portal->set_color(Material::kEmission, {0.35f, 0.2f, 0.7f, 1});
        deck->set_float("_Grid", 2.0f);
        deck_alt->set_float("_Grid", 2.0f);
        gate->set_float("_Glossiness", 0.6f);
        bar->set_float("_Glossiness", 0.7f);
    }
};

GameObject& node(Scene& s, Transform& parent, std::string name, glm::vec3 pos) {
    GameObject& go = s.create(std::move(name), &parent);
    go.transform().set_local_position(pos);
    return go;
}

// The scale goes on this mesh node, which the callers here use as a leaf. Parents made by node are
// left unscaled, so what hangs below them is not stretched. No collider is added: a shape on its
// own is only scenery.
GameObject& shape(Scene& s, Transform& parent, std::string name, MeshKind mesh, const std::shared_ptr<Material>& m,
                  glm::vec3 pos, glm::vec3 scale, glm::vec3 euler = glm::vec3(0.0f)) {
    GameObject& go = node(s, parent, std::move(name), pos);
    go.transform().set_local_scale(scale);
    go.transform().set_local_euler_angles(euler);
    go.add_component<MeshRenderer>(mesh, m);
    return go;
}

engine::BoxCollider& trigger(GameObject& go, glm::vec3 size, glm::vec3 center = glm::vec3(0.0f)) {
    auto& box = go.add_component<engine::BoxCollider>();
    box.is_trigger = true;
    box.size = size;
    box.center = center;
    return box;
}

// A walkable slab spanning [lo, hi]: a solid ground collider with a coloured deck, darker sides
// and white edge stripes.
GameObject& deck(Scene& s, Transform& parent, const Palette& p, std::string name, glm::vec3 lo, glm::vec3 hi, bool alt) {
    const glm::vec3 size = hi - lo;
    // The node sits at the slab's middle, so the collider needs no offset: Floor_Start, from y -1
    // to 0 and z -8 to 16, is centred at y -0.5, z 4.
    GameObject& go = node(s, parent, std::move(name), (lo + hi) * 0.5f);
    go.set_layer(engine::Layers::ensure("Ground"));
    go.add_component<engine::BoxCollider>().size = size;
    // Narrower by 0.05 a side and ending 0.1 below the surface, so that none of its faces shares a
    // plane with the top's and flickers.
    shape(s, go.transform(), "Body", MeshKind::Box, p.side, {0, -0.05f, 0}, size - glm::vec3(0.1f, 0.1f, 0.1f));
    shape(s, go.transform(), "Top", MeshKind::Box, alt ? p.deck_alt : p.deck, {0, size.y * 0.5f - 0.1f, 0},
          {size.x, 0.2f, size.z});
    // Flush with the deck's sides and slightly above the top, but without a collider, so the
    // ground underfoot stays flat.
    for (float side : {-1.0f, 1.0f})
        shape(s, go.transform(), "Edge", MeshKind::Box, p.stripe, {side * (size.x * 0.5f - 0.15f), size.y * 0.5f + 0.01f, 0},
              {0.3f, 0.2f, size.z});
    return go;
}

// k multiplies each offset and size instead of scaling the node, so a caller that nests a tree, as
// island does, has to pass its own k on.
void tree(Scene& s, Transform& parent, const Palette& p, glm::vec3 pos, float k) {
    GameObject& t = node(s, parent, "Tree", pos);
    shape(s, t.transform(), "Trunk", MeshKind::Cylinder, p.trunk, {0, 0.8f * k, 0}, {0.35f * k, 0.8f * k, 0.35f * k});
    shape(s, t.transform(), "Crown", MeshKind::Sphere, p.leaves, {0, 2.1f * k, 0}, {1.8f * k, 1.6f * k, 1.8f * k});
    shape(s, t.transform(), "Crown_Top", MeshKind::Sphere, p.leaves, {0.2f * k, 2.8f * k, -0.1f * k}, {1.1f * k, 1.0f * k, 1.1f * k});
}

void cloud(Scene& s, Transform& parent, const Palette& p, glm::vec3 pos, float k) {
    GameObject& c = node(s, parent, "Cloud", pos);
    const glm::vec3 puffs[] = {{0, 0, 0}, {1.3f, -0.2f, 0.2f}, {-1.2f, -0.3f, -0.1f}, {0.4f, 0.5f, 0.1f}};
    const float sizes[] = {2.2f, 1.6f, 1.5f, 1.5f};
    for (int i = 0; i < 4; ++i) {
        GameObject& puff = shape(s, c.transform(), "Puff", MeshKind::Sphere, p.cloud, puffs[i] * k, glm::vec3(sizes[i] * k));
        puff.get_component<MeshRenderer>()->set_cast_shadows(false);
    }
}

void island(Scene& s, Transform& parent, const Palette& p, glm::vec3 pos, float k) {
    GameObject& i = node(s, parent, "Island", pos);
    shape(s, i.transform(), "Grass", MeshKind::Cylinder, p.island, {0, 0, 0}, {6.0f * k, 0.4f * k, 6.0f * k});
    shape(s, i.transform(), "Rock", MeshKind::Sphere, p.rock, {0, -1.6f * k, 0}, {5.2f * k, 4.0f * k, 5.2f * k});
    tree(s, i.transform(), p, {0.8f * k, 0.4f * k, 0.5f * k}, k);
}

GameObject& build(Scene& s, Transform* parent) {
    // Held until the return, so the objects and pointers below are all set up inside one scope.
    Scene::BuildScope scope(s);
    Palette p;
    GameObject& root = s.create("Demo_Course", parent);
    Transform& r = root.transform();
    auto& map = root.add_component<Map_Controller>();

    GameObject& sun = node(s, r, "Sun", glm::vec3(0.0f));
    sun.transform().set_local_euler_angles({52.0f, -28.0f, 0.0f});
    sun.add_component<engine::Light>();
    root.add_component<engine::Environment>();

    // Course: start pad, gap, floor, pit with a moving platform, long run to the portal.
    const float w = 10.0f, hw = w * 0.5f;
    // The gap from z 16 to 19 is 3 units, within the 4.5 of Autopilot::kJumpReach; the pit from 40
    // to 48 is 8 and needs the platform.
    deck(s, r, p, "Floor_Start", {-hw, -1.0f, -8.0f}, {hw, 0.0f, 16.0f}, false);
    deck(s, r, p, "Floor_Mid", {-hw, -1.0f, 19.0f}, {hw, 0.0f, 40.0f}, true);
    deck(s, r, p, "Floor_End", {-hw, -1.0f, 48.0f}, {hw, 0.0f, 92.0f}, false);
    deck(s, r, p, "Step_1", {-hw + 1.0f, 0.0f, 28.0f}, {hw - 1.0f, 0.5f, 34.0f}, false);

    GameObject& platform = deck(s, r, p, "Platform_Moving", {-2.0f, -0.5f, 40.5f}, {2.0f, 0.0f, 47.5f}, true);
    // deck centred it at x 0; the tween below names only the far end, so the near end is set here
    // first. Keeping y at -0.25 leaves the top level with the floors.
    platform.transform().set_local_position({-2.5f, -0.25f, 44.0f});
    platform.get_component<engine::BoxCollider>()->set_kinematic_marker(true);
    // The trigger reaches from 0.15 below the platform's surface to 0.85 above it, and travels
    // along as the platform's child.
    GameObject& ride = node(s, platform.transform(), "Ride", {0.0f, 0.6f, 0.0f});
    trigger(ride, {4.0f, 1.0f, 7.0f}).set_kinematic_marker(true);
    ride.add_component<Collision_Change_Parent>().m_New_Parent = &platform.transform();
    // x goes from -2.5 to 2.5 in 2.2 s and back, 4.4 s a round. At the ends the deck covers -4.5
    // to -0.5 or 0.5 to 4.5, so the middle of the course has ground only in between.
    engine::tweens::move_local(platform.transform(), {2.5f, -0.25f, 44.0f}, 2.2f)
        .set_ease(engine::Ease::InOutQuad)
        .set_loops(-1, engine::LoopType::Yoyo);

    // Spinning bars over the mid floor: a show of what is to come.
    for (int i = 0; i < 2; ++i) {
        GameObject& hub = node(s, r, "Spinner", {i == 0 ? -2.0f : 2.0f, 0.0f, 23.0f + 10.0f * static_cast<float>(i) - (i ? 5.0f : 0.0f)});
        shape(s, hub.transform(), "Post", MeshKind::Cylinder, p.pillar, {0, 0.5f, 0}, {0.5f, 0.5f, 0.5f});
        // The arm turns about the vertical while the bar below it keeps its fixed 90 degree tilt;
        // on one node the two rotations would mix. The bars have no collider.
        GameObject& arm = node(s, hub.transform(), "Arm", {0, 0.8f, 0});
        shape(s, arm.transform(), "Bar", MeshKind::Capsule, p.bar, {0, 0, 0}, {0.3f, 1.7f, 0.3f}, {0, 0, 90});
        engine::tweens::rotate_local(arm.transform(), {0, i == 0 ? 360.0f : -360.0f, 0}, 3.0f)
            .set_ease(engine::Ease::Linear)
            .set_loops(-1, engine::LoopType::Incremental);
    }

    // Death zones: under the pit and under everything.
    GameObject& pit = node(s, r, "Death_Pit", {0.0f, -3.0f, 44.0f});
    // Fills the pit exactly, z 40 to 48, with its top at y -2, clear of the platform's underside
    // at -0.5.
    trigger(pit, {w, 2.0f, 8.0f});
    pit.add_component<Detect_Died>();
    GameObject& under = node(s, r, "Death_Under", {0.0f, -9.0f, 40.0f});
    // Spans x -40 to 40, y -10 to -8 and z -60 to 140, for falls over the sides and through the
    // first gap, which the pit's zone does not cover.
    trigger(under, {w * 8.0f, 2.0f, 200.0f});
    under.add_component<Detect_Died>();

    // Checkpoints with arches and banners.
    GameObject& points = node(s, r, "Check_Points", glm::vec3(0.0f));
    auto& manager = points.add_component<Check_Point_Manager>();
    manager.m_Pos_Start = {0.0f, 0.05f, 0.0f};
    const float gates[DemoCourse::kCheckpoints] = {14.0f, 37.0f, 60.0f, 84.0f};
    for (int i = 0; i < DemoCourse::kCheckpoints; ++i) {
        const bool last = i == DemoCourse::kCheckpoints - 1;
        GameObject& holder = node(s, points.transform(), "Check_Point_" + std::to_string(i), {0.0f, 0.0f, gates[i]});
        GameObject& gate = node(s, holder.transform(), "Gate", glm::vec3(0.0f));
        // Raised by half its height to stand on the floor, and as wide as the deck so that a
        // runner cannot pass beside it.
        auto& box = trigger(gate, {w, 3.0f, 1.0f}, {0.0f, 1.5f, 0.0f});
        auto& cp = gate.add_component<Check_Point_Controller>();
        cp.m_Collider = &box;
        cp.m_Pos_Spawn = &node(s, gate.transform(), "Spawn", {0.0f, 0.05f, 2.0f}).transform();
        cp.m_Pos_Effect = &node(s, gate.transform(), "Effect", {0.0f, 1.5f, 0.0f}).transform();
        cp.m_Is_End_Map = last;
        manager.m_All_Check_Point.emplace_back(&holder.transform());
        // The last point gets no arch: the portal stands 4 units further on, at z 88.
        if (!last) {
            for (float side : {-1.0f, 1.0f})
                shape(s, gate.transform(), "Pillar", MeshKind::Cylinder, p.pillar, {side * (hw - 0.4f), 1.6f, 0}, {0.5f, 1.6f, 0.5f});
            shape(s, gate.transform(), "Beam", MeshKind::Box, p.gate, {0, 3.5f, 0}, {w - 0.2f, 0.9f, 0.5f});
            // The beam's near face is at z -0.25; another 0.02 keeps the text from flickering in
            // it, on the side the runner comes from.
            auto& label = node(s, gate.transform(), "Label", {0, 3.5f, -0.27f}).add_component<engine::WorldLabel>();
            label.text = "CHECKPOINT " + std::to_string(i + 1);
            label.height = 0.55f;
            label.billboard = false;
            label.color = {1.0f, 1.0f, 1.0f, 1.0f};
            label.outline = {0.55f, 0.25f, 0.05f, 0.8f};
        }
    }

    // The end portal: a glowing ring with its swirl, lit up when the world is finished.
    GameObject& stage = node(s, r, "Stage_End", {0.0f, 0.0f, 88.0f});
    auto& end_ctrl = stage.add_component<Stage_End_Controller>();
    shape(s, stage.transform(), "Ring", MeshKind::Torus, p.portal, {0, 2.6f, 0}, {5.0f, 5.0f, 5.0f}, {90, 0, 0});
    shape(s, stage.transform(), "Base", MeshKind::Cylinder, p.side, {0, 0.1f, 0}, {3.4f, 0.1f, 1.5f});
    GameObject& swirl = node(s, stage.transform(), "Portal_Effect", {0.0f, 2.6f, 0.0f});
    swirl.transform().set_local_euler_angles({90, 0, 0});
    engine::ParticleSystem::make_portal_swirl(swirl.add_component<engine::ParticleSystem>());
    // Starts switched off, like the fireworks below; the controller is given pointers to reach
    // them.
    swirl.set_active(false);
    end_ctrl.m_Effect_Portal = &swirl;
    for (int i = 0; i < 2; ++i) {
        GameObject& fx = node(s, stage.transform(), "Fireworks_" + std::to_string(i), {i ? 5.0f : -5.0f, 6.0f, 2.0f});
        engine::ParticleSystem::make_fireworks(fx.add_component<engine::ParticleSystem>());
        fx.set_active(false);
        end_ctrl.m_All_Effect.emplace_back(&fx);
    }

    // Scenery.
    for (int i = 0; i < 7; ++i) {
        // Near islands run from z -2 to 82 on alternate sides, 10 to 12 units from the middle.
        // Remainders of the index vary them without random numbers, so the layout is the same in
        // each build.
        const float z = -2.0f + 14.0f * static_cast<float>(i);
        island(s, r, p, {(i % 2 ? -1.0f : 1.0f) * (hw + 5.0f + static_cast<float>(i % 3)), -2.5f, z}, 0.5f);
    }
    for (int i = 0; i < 6; ++i) {
        const float side = i % 2 ? -1.0f : 1.0f;
        // Far scenery goes on past the last deck: i = 5 puts an island at x -36, y -10, z 120 and
        // its cloud across the course at x 43, y 16, z 130.
        island(s, r, p, {side * (24.0f + 6.0f * static_cast<float>(i % 3)), -8.0f - 2.0f * static_cast<float>(i % 2), 10.0f + 22.0f * static_cast<float>(i)}, 1.0f);
        cloud(s, r, p, {-side * (18.0f + 5.0f * static_cast<float>(i)), 10.0f + 3.0f * static_cast<float>(i % 3), 30.0f + 20.0f * static_cast<float>(i)}, 1.6f);
    }

    map.m_Check_Point_Manager = &manager;
    map.m_Stage_End_Controller = &end_ctrl;
    return root;
}

}  // namespace

std::shared_ptr<const engine::Template> DemoCourse::make() {
    // The lambda captures nothing, so the template carries no state from one course to the next.
    return std::make_shared<engine::BuilderTemplate>([](Scene& s, Transform* parent) -> GameObject& { return build(s, parent); },
                                                     "Demo_Course");
}

}  // namespace app
