/*
 * Builds a jointed figure out of primitive meshes and turns its joints each frame. build() makes a
 * tree of empty pivot nodes with meshes hanging from them and keeps the pivots in parts_; pose()
 * then works out a set of angles from the animator's state and writes them to those pivots. The
 * angles come from plain functions of time, so no keyframes are stored. Field changes such as
 * colours or sizes show only after another build(), while the pose is recomputed from scratch on
 * each late update.
 */
#include "engine/render/Runner_Model.h"

#include <array>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Time.h"
#include "engine/render/Animator.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/scene/template/ComponentRegistry.h"

namespace engine {

namespace {

// Indexed by the enum's value, so the order must match Accessory exactly; a new accessory also
// needs an entry in register_type() and a case in build().
constexpr std::array<std::string_view, 9> kAccessoryNames{"None", "Cap",  "Crown",      "Horns", "Halo",
                                                          "Antenna", "Bow", "Headphones", "Visor"};

// Joint angles in degrees and the hip height offset; blended between animator states.
struct Pose {
    // Added to the hips' rest height inside the scaled rig, so it grows with height_scale.
    float bob = 0.0f;
    float lean = 0.0f;  // torso pitch, forward positive
    float twist = 0.0f; // torso yaw
    float head_pitch = 0.0f;
    // Positive x swings an arm forward. The z signs are mirrored: positive lifts the left arm
    // outwards, negative lifts the right one outwards.
    float arm_l_x = 0.0f, arm_l_z = 0.0f, arm_r_x = 0.0f, arm_r_z = 0.0f;
    float leg_l = 0.0f, leg_r = 0.0f;  // forward swing positive
};

Pose mix(const Pose& a, const Pose& b, float k) {
    auto m = [k](float x, float y) { return x + (y - x) * k; };
    return {m(a.bob, b.bob),         m(a.lean, b.lean),       m(a.twist, b.twist),     m(a.head_pitch, b.head_pitch),
            m(a.arm_l_x, b.arm_l_x), m(a.arm_l_z, b.arm_l_z), m(a.arm_r_x, b.arm_r_x), m(a.arm_r_z, b.arm_r_z),
            m(a.leg_l, b.leg_l),     m(a.leg_r, b.leg_r)};
}

// Gives the pose of one state at time t, where 1 is a full cycle. State names are matched exactly,
// capitals included, and an unknown name falls through to the idle breathing.
Pose pose_of(const std::string& state, float t) {
    const float tau = glm::two_pi<float>();
    Pose p;
    if (state == "Play") {
        const float s = std::sin(t * tau);
        // The absolute cosine peaks twice per cycle, as the legs pass each other, and is zero when
        // they are furthest apart. At t = 0.25, s is 1: the left leg is at 42, the right at -42,
        // the left arm at -48 and the bob is 0.
        p.bob = 0.07f * std::abs(std::cos(t * tau));
        p.lean = 12.0f;
        p.twist = 6.0f * s;
        p.leg_l = 42.0f * s;
        p.leg_r = -42.0f * s;
        p.arm_l_x = -48.0f * s;
        p.arm_r_x = 48.0f * s;
        p.arm_l_z = 10.0f;
        p.arm_r_z = -10.0f;
        p.head_pitch = -6.0f;
    } else if (state == "Jump") {
        // Clamping t holds the end pose if the state outlasts its cycle. At t = 0.5, k is 1, so
        // the arms reach 100 degrees out from their starting 30; by t = 1 they are back at 30.
        const float k = std::sin(std::min(t, 1.0f) * glm::pi<float>());  // tuck in, stretch out
        p.lean = 4.0f;
        p.leg_l = 55.0f * k;
        p.leg_r = -20.0f * k;
        p.arm_l_x = 40.0f * k;
        p.arm_r_x = 40.0f * k;
        p.arm_l_z = 30.0f + 70.0f * k;
        p.arm_r_z = -30.0f - 70.0f * k;
        p.bob = 0.05f * k;
    } else if (state == "win") {
        const float s = std::sin(t * tau);
        p.bob = 0.22f * std::abs(std::sin(t * tau));
        p.twist = 18.0f * s;
        // Both arms add the same signed sway, so they wave to the same side together: at s = 1
        // they stand at 165 and -135.
        p.arm_l_z = 150.0f + 15.0f * s;
        p.arm_r_z = -150.0f + 15.0f * s;
        p.leg_l = 10.0f * s;
        p.leg_r = -10.0f * s;
        p.head_pitch = -10.0f;
    } else {  // Idle and anything else: breathing
        const float s = std::sin(t * tau);
        p.bob = 0.015f * s;
        p.lean = 1.5f * s;
        p.arm_l_z = 8.0f + 3.0f * s;
        p.arm_r_z = -8.0f - 3.0f * s;
        // The head nods at half the breathing rate, so one full nod takes two cycles of t.
        p.head_pitch = 2.0f * std::sin(t * tau * 0.5f);
    }
    return p;
}

}  // namespace

// A value outside the table, such as one cast from a bad number, reads as "None".
std::string_view Runner_Model::accessory_name(Accessory a) {
    const auto i = static_cast<std::size_t>(a);
    return i < kAccessoryNames.size() ? kAccessoryNames[i] : kAccessoryNames[0];
}

// The match is exact and case-sensitive; an unknown name gives nullopt, which keeps it apart from
// a real "None".
std::optional<Runner_Model::Accessory> Runner_Model::accessory_from_name(std::string_view name) {
    for (std::size_t i = 0; i < kAccessoryNames.size(); ++i)
        if (kAccessoryNames[i] == name) return static_cast<Accessory>(i);
    return std::nullopt;
}

Transform* Runner_Model::head_anchor() const { return parts_.anchor.get(); }

void Runner_Model::awake() {
    // A figure is always posed by an animator on its own object; bring one when none was given.
    if (!game_object().get_component<Animator>()) game_object().add_component<Animator>();
    // Comes after the animator is in place, since build() ends by posing the figure from it.
    build();
}

void Runner_Model::late_update() { pose(); }

// Replaces the whole rig. A pointer taken from head_anchor() before this call belongs to the old
// rig, so callers must fetch it again.
void Runner_Model::build() {
    if (Transform* old = parts_.root.get()) scene().destroy(&old->game_object());
    Scene& sc = scene();
    const int layer = game_object().layer();

    // Takes the colour by value, so later edits to the colour fields don't reach a material
    // already made.
    auto mat = [](const char* name, glm::vec4 c, float gloss = 0.25f) {
        auto m = Material::create(name, c);
        m->set_float("_Glossiness", gloss);
        return m;
    };
    auto body = mat("Runner_Body", body_color, 0.35f);
    auto belly = mat("Runner_Belly", belly_color);
    auto skin = mat("Runner_Skin", head_color, 0.2f);
    auto limb = mat("Runner_Limb", limb_color);
    auto shoe = mat("Runner_Shoe", shoe_color, 0.4f);
    auto acc = mat("Runner_Accessory", accessory_color, 0.6f);
    auto eye = mat("Runner_Eye", {0.08f, 0.08f, 0.12f, 1.0f}, 0.9f);

    // Makes an empty pivot. Joints are kept apart from meshes so that turning a joint carries its
    // meshes along without disturbing their own scale and tilt.
    auto node = [&](const char* name, Transform* parent, glm::vec3 pos) -> Transform* {
        GameObject& go = sc.create(name, parent);
        go.set_layer(layer);
        go.transform().set_local_position(pos);
        return &go.transform();
    };
    auto part = [&](const char* name, Transform* parent, MeshKind mesh, const std::shared_ptr<Material>& m, glm::vec3 pos,
                    glm::vec3 scale, glm::vec3 euler = glm::vec3(0.0f)) -> Transform* {
        Transform* t = node(name, parent, pos);
        t->set_local_scale(scale);
        t->set_local_euler_angles(euler);
        t->game_object().add_component<MeshRenderer>(mesh, m);
        return t;
    };

    const float w = body_width;
    Transform* root = node("Rig", &transform(), glm::vec3(0.0f));
    // Scales all three axes, so a taller figure also gets wider. The rig's origin is at the feet,
    // which therefore stay on the ground at any height.
    root->set_local_scale(glm::vec3(height_scale));
    Transform* hips = node("Hips", root, {0, 0.78f, 0});

    Transform* legs[2];
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        // The pivot sits at the hip and the meshes hang below it, so one turn about X swings the
        // whole leg. The shoe's centre ends up 0.78 - 0.7 = 0.08 above the ground at rest.
        Transform* leg = node(i == 0 ? "Leg_L" : "Leg_R", hips, {side * 0.16f * w, 0.0f, 0});
        part("Thigh", leg, MeshKind::Capsule, limb, {0, -0.36f, 0}, {0.22f, 0.36f, 0.22f});
        // Turned 90 degrees about X, the capsule's own Y axis points along Z, so the shoe lies
        // lengthwise to the front.
        part("Shoe", leg, MeshKind::Capsule, shoe, {0, -0.7f, 0.06f}, {0.24f, 0.13f, 0.3f}, {90, 0, 0});
        legs[i] = leg;
    }

    Transform* torso = node("Torso", hips, {0, 0.0f, 0});
    // body_width stretches the torso and moves the limb pivots outwards, but leaves the head and
    // the limbs' thickness alone.
    part("Body", torso, MeshKind::Capsule, body, {0, 0.34f, 0}, {0.62f * w, 0.36f, 0.5f});
    part("Belly", torso, MeshKind::Sphere, belly, {0, 0.3f, 0.17f}, {0.4f * w, 0.44f, 0.22f});

    Transform* arms[2];
    for (int i = 0; i < 2; ++i) {
        const float side = i == 0 ? -1.0f : 1.0f;
        // Arms hang from the torso, not the hips, so they follow its lean and twist. Index 0 is
        // the left side, at negative X, as for the legs.
        Transform* arm = node(i == 0 ? "Arm_L" : "Arm_R", torso, {side * 0.35f * w, 0.58f, 0});
        part("Sleeve", arm, MeshKind::Capsule, body, {0, -0.12f, 0}, {0.19f, 0.14f, 0.19f});
        part("Forearm", arm, MeshKind::Capsule, limb, {0, -0.3f, 0}, {0.15f, 0.16f, 0.15f});
        part("Hand", arm, MeshKind::Sphere, skin, {0, -0.48f, 0}, {0.17f, 0.17f, 0.17f});
        arms[i] = arm;
    }

    Transform* head = node("Head", torso, {0, 0.74f, 0});
    part("Skull", head, MeshKind::Sphere, skin, {0, 0.27f, 0}, {0.56f, 0.54f, 0.54f});
    part("Eye_L", head, MeshKind::Sphere, eye, {-0.1f, 0.31f, 0.24f}, {0.085f, 0.11f, 0.06f});
    part("Eye_R", head, MeshKind::Sphere, eye, {0.1f, 0.31f, 0.24f}, {0.085f, 0.11f, 0.06f});
    part("Cheek_L", head, MeshKind::Sphere, mat("Runner_Cheek", {1.0f, 0.55f, 0.55f, 1.0f}), {-0.17f, 0.2f, 0.21f},
         {0.08f, 0.05f, 0.04f});
    part("Cheek_R", head, MeshKind::Sphere, mat("Runner_Cheek", {1.0f, 0.55f, 0.55f, 1.0f}), {0.17f, 0.2f, 0.21f},
         {0.08f, 0.05f, 0.04f});

    switch (accessory) {
        case Accessory::None: break;
        case Accessory::Cap:
            part("Cap", head, MeshKind::Sphere, acc, {0, 0.4f, -0.01f}, {0.6f, 0.36f, 0.6f});
            part("Brim", head, MeshKind::Cylinder, acc, {0, 0.44f, 0.24f}, {0.44f, 0.02f, 0.34f});
            break;
        case Accessory::Crown: {
            part("Band", head, MeshKind::Cylinder, acc, {0, 0.58f, 0}, {0.4f, 0.07f, 0.4f});
            for (int k = 0; k < 5; ++k) {
                // Spaces the five points 72 degrees apart on a circle of radius 0.17, starting at
                // the front: k = 0 lies at x 0, z 0.17 and k = 1 at about x 0.162, z 0.053.
                const float a = glm::two_pi<float>() * static_cast<float>(k) / 5.0f;
                part("Point", head, MeshKind::Sphere, acc, {0.17f * std::sin(a), 0.68f, 0.17f * std::cos(a)},
                     {0.08f, 0.13f, 0.08f});
            }
            break;
        }
        case Accessory::Horns:
            // The opposite tilts lean the tips outwards, away from the middle of the head.
            part("Horn_L", head, MeshKind::Capsule, acc, {-0.2f, 0.55f, 0.02f}, {0.1f, 0.11f, 0.1f}, {0, 0, 28});
            part("Horn_R", head, MeshKind::Capsule, acc, {0.2f, 0.55f, 0.02f}, {0.1f, 0.11f, 0.1f}, {0, 0, -28});
            break;
        case Accessory::Halo: {
            Transform* h = part("Halo", head, MeshKind::Torus, acc, {0, 0.72f, 0}, {0.5f, 0.5f, 0.5f});
            // Glows in a dimmed accessory colour: the default 1.0, 0.85, 0.2 gives 0.6, 0.51,
            // 0.12. Alpha is set to 1 whatever the colour's own is.
            h->game_object().get_component<MeshRenderer>()->material().set_color(
                Material::kEmission, glm::vec4(glm::vec3(accessory_color) * 0.6f, 1.0f));
            break;
        }
        case Accessory::Antenna: {
            part("Stalk", head, MeshKind::Cylinder, limb, {0, 0.62f, 0}, {0.035f, 0.12f, 0.035f});
            Transform* b = part("Bulb", head, MeshKind::Sphere, acc, {0, 0.76f, 0}, {0.14f, 0.14f, 0.14f});
            b->game_object().get_component<MeshRenderer>()->material().set_color(
                Material::kEmission, glm::vec4(glm::vec3(accessory_color) * 0.7f, 1.0f));
            break;
        }
        case Accessory::Bow:
            part("Bow_L", head, MeshKind::Sphere, acc, {0.09f, 0.56f, -0.02f}, {0.17f, 0.12f, 0.08f}, {0, 0, 20});
            part("Bow_R", head, MeshKind::Sphere, acc, {0.29f, 0.5f, -0.02f}, {0.17f, 0.12f, 0.08f}, {0, 0, 20});
            // Sits midway between the two loops, off to one side of the head; move all three
            // together.
            part("Knot", head, MeshKind::Sphere, acc, {0.19f, 0.53f, -0.02f}, {0.07f, 0.07f, 0.07f});
            break;
        case Accessory::Headphones:
            // The band arches over the head from ear to ear (a torus stood up in the XY plane).
            part("Band", head, MeshKind::Torus, limb, {0, 0.29f, 0}, {0.6f, 0.3f, 0.6f}, {90, 0, 0});
            // The quarter turn about Z points each cylinder's axis sideways, so its flat faces
            // look out from the ears.
            part("Cup_L", head, MeshKind::Cylinder, acc, {-0.29f, 0.26f, 0}, {0.22f, 0.06f, 0.22f}, {0, 0, 90});
            part("Cup_R", head, MeshKind::Cylinder, acc, {0.29f, 0.26f, 0}, {0.22f, 0.06f, 0.22f}, {0, 0, 90});
            break;
        case Accessory::Visor:
            part("Visor", head, MeshKind::Box, acc, {0, 0.32f, 0.24f}, {0.46f, 0.11f, 0.1f});
            part("Strap", head, MeshKind::Cylinder, limb, {0, 0.32f, 0}, {0.57f, 0.03f, 0.55f});
            break;
    }

    // Hangs from the rig root rather than the head, so what is attached to it doesn't bob or nod
    // with the figure.
    Transform* anchor = node("Emoji_Anchor", root, {0, 2.25f, 0});
    // Filled by position. The members all have the same type, so a swapped pair would compile and
    // only show as limbs moving wrongly.
    parts_ = {root, hips, torso, head, arms[0], arms[1], legs[0], legs[1], anchor};
    // Must be set before pose(), which returns at once while it is false. Posing here spares the
    // new rig a frame with its limbs hanging straight.
    built_ = true;
    pose();
}

void Runner_Model::pose() {
    // Does nothing until the rig exists and each joint moved below is still there. The root and
    // anchor aren't tested because posing never touches them.
    if (!built_ || !parts_.hips || !parts_.torso || !parts_.head || !parts_.arm_l || !parts_.arm_r || !parts_.leg_l ||
        !parts_.leg_r)
        return;
    Pose p;
    if (const Animator* a = game_object().get_component<Animator>()) {
        p = pose_of(a->current_state(), a->normalized_time());
        const float k = a->fade_weight();
        // The fade weight is the share of the current state. At 0.25 the figure is still three
        // quarters in the previous pose, which is sampled at that state's own time.
        if (k < 1.0f && !a->previous_state().empty()) p = mix(pose_of(a->previous_state(), a->previous_normalized_time()), p, k);
    } else {
        // Without an animator the figure still breathes, one cycle every 2.4 seconds of game time.
        bob_ += Time::delta_time() / 2.4f;
        p = pose_of("Idle", bob_);
    }
    // Forward swings of limbs hanging down are negative turns about X (+Y turns towards +Z).
    parts_.hips->set_local_position({0, 0.78f + p.bob, 0});
    parts_.torso->set_local_euler_angles({p.lean, p.twist, 0});
    // The head is a child of the torso, so half the lean and twist are taken back here to keep it
    // steadier. While running, -6 - 12 * 0.5 = -12 cancels the torso's lean of 12 and the face
    // looks level.
    parts_.head->set_local_euler_angles({p.head_pitch - p.lean * 0.5f, -p.twist * 0.5f, 0});
    parts_.arm_l->set_local_euler_angles({-p.arm_l_x, 0, -p.arm_l_z});
    parts_.arm_r->set_local_euler_angles({-p.arm_r_x, 0, -p.arm_r_z});
    parts_.leg_l->set_local_euler_angles({-p.leg_l, 0, 0});
    parts_.leg_r->set_local_euler_angles({-p.leg_r, 0, 0});
}

void Runner_Model::register_type(ComponentRegistry& registry) {
    using A = Accessory;
    // These strings are the names templates use for accessories and repeat kAccessoryNames; keep
    // the two lists the same.
    registry.add_enum<A>("Runner_Model.Accessory", {{"None", A::None}, {"Cap", A::Cap}, {"Crown", A::Crown}, {"Horns", A::Horns},
                                                    {"Halo", A::Halo}, {"Antenna", A::Antenna}, {"Bow", A::Bow},
                                                    {"Headphones", A::Headphones}, {"Visor", A::Visor}});
    registry.add<Runner_Model>("Runner_Model")
        .field("body_color", &Runner_Model::body_color)
        .field("belly_color", &Runner_Model::belly_color)
        .field("head_color", &Runner_Model::head_color)
        .field("limb_color", &Runner_Model::limb_color)
        .field("shoe_color", &Runner_Model::shoe_color)
        .field("accessory_color", &Runner_Model::accessory_color)
        .field("accessory", &Runner_Model::accessory)
        .field("height_scale", &Runner_Model::height_scale)
        .field("body_width", &Runner_Model::body_width);
}

}  // namespace engine
