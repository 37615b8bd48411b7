/*
 * Walks the objects of a template and adds a problem for colliders without size, numbers out of
 * reach or zero scales, and, in a world, for a missing death zone or a spawn point inside one. The
 * three passes share no results, only the template and its problem list. The first two apply to
 * any template, while the last leaves at once unless the template is a world. Field readers are
 * given a default that stands in for an absent field, so a collider is judged by the size it would
 * really have.
 */
#include "game/content/Course_Rules.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/scene/template/JsonTemplate.h"
#include "game/content/Design_Rules.h"
#include "game/content/Rule_Site.h"

using engine::FieldKind;
using engine::JsonTemplate;

namespace {

constexpr float kMax = Course_Rules::kMaxCoordinate;
const char* const kAxes[] = {"x", "y", "z"};

// Begins with "is" so that it reads on after an axis name and also stands alone as the message of
// a field.
std::string out_of_reach(float v) {
    return "is " + Rule_Number(v) + ", beyond the " + Rule_Number(kMax) + " units a course can reach";
}

// Every collider must have a size: a box or sphere of none catches nothing, a negative one is
// nonsense to the physics.
void check_collider_sizes(JsonTemplate& t) {
    for (const Rule_Site& b : Rule_Site::All_Of(t, "BoxCollider")) {
        if (b.reported("size")) continue;
        // An absent size reads as 1 on each axis and therefore passes.
        const glm::vec3 size = b.vec3("size", glm::vec3(1.0f));
        // The negated comparison refuses zero, negative numbers and NaN alike. The first bad axis
        // ends the loop, so a box gets one problem however many axes are wrong.
        for (int a = 0; a < 3; ++a)
            if (!(size[a] > 0.0f)) {
                b.report("size", std::string("must be above 0 on every axis (") + kAxes[a] + " is " + Rule_Number(size[a]) + ")");
                break;
            }
    }
    struct Radius {
        const char* type;
        float radius;  // what an absent field reads as
        float height;  // -1: no height
    };
    for (const Radius& r : {Radius{"SphereCollider", 0.5f, -1.0f}, Radius{"CapsuleCollider", 0.5f, 2.0f}, Radius{"CharacterMover", 0.5f, 2.0f}})
        for (const Rule_Site& c : Rule_Site::All_Of(t, r.type)) {
            c.needs_positive("radius", r.radius, "a collider of no size catches nothing");
            if (r.height >= 0.0f) c.needs_positive("height", r.height, "caps included, so at least the radius twice");
        }
}

// Positions, scales and every vector field stay within the reach of a course; no object is
// flattened to nothing by a zero scale.
void check_reach(JsonTemplate& t) {
    const auto& nodes = t.nodes();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const int n = static_cast<int>(i);
        for (int a = 0; a < 3; ++a) {
            // The absolute value covers both directions from the origin, and the limit itself is
            // allowed: -10000 passes, -10000.5 does not.
            if (std::fabs(nodes[i].position[a]) > kMax) {
                t.add_problem(n, "position", std::string(kAxes[a]) + " " + out_of_reach(nodes[i].position[a]));
                break;
            }
        }
        for (int a = 0; a < 3; ++a) {
            const float s = nodes[i].scale[a];
            // A negative scale such as -1 mirrors the object without flattening it, so it is
            // accepted as long as its size is within reach.
            if (s == 0.0f || std::fabs(s) > kMax) {
                t.add_problem(n, "scale", std::string(kAxes[a]) + (s == 0.0f ? std::string(" is 0: the object and its colliders are flattened to nothing")
                                                                             : " " + out_of_reach(s)));
                break;
            }
        }
        for (const auto& c : nodes[i].components)
            for (const auto& f : c.fields) {
                if (f.info->kind != FieldKind::Vec2 && f.info->kind != FieldKind::Vec3) continue;
                const int count = f.info->kind == FieldKind::Vec2 ? 2 : 3;
                // A Vec2 is read for its first two numbers only; the third is no part of the
                // field.
                auto check = [&](const engine::FieldValue& v) {
                    for (int a = 0; a < count; ++a)
                        if (std::fabs(v.v[a]) > kMax) return false;
                    return true;
                };
                // A list is judged by its items and not by its own value. However many numbers are
                // too large, the field gets one problem.
                bool ok = f.value.is_list ? true : check(f.value);
                for (const auto& item : f.value.items) ok = ok && check(item);
                if (!ok) t.add_problem(n, c.type + "." + f.info->name, "holds a number beyond the " + Rule_Number(kMax) + " units a course can reach", f.line);
            }
    }
    // The lift's two heights are plain numbers.
    for (const Rule_Site& lift : Rule_Site::All_Of(t, "Obj_Moving"))
        for (const char* field : {"m_Pos_Y_Start", "m_Pos_Y_End"})
            if (!lift.reported(field) && std::fabs(lift.number(field, 0.0f)) > kMax) lift.report(field, out_of_reach(lift.number(field, 0.0f)));
}

// Is the point inside the box collider of a death zone (its object's pose and scale applied)?
bool inside_box(JsonTemplate& t, const Rule_Site& box, glm::vec3 point) {
    const glm::mat4 m = t.node_matrix(box.node);
    // A box flattened on some axis has a determinant of 0 and no inverse, and nothing can lie
    // inside it. Without this test the inverse would bring infinities into the comparison below.
    if (std::fabs(glm::determinant(m)) < 1e-12f) return false;
    // The inverse takes the point into the box's own space, where scale and rotation are gone. A
    // box of size 1 at (0, -10, 0) with scale (10, 1, 10) has half sizes of 0.5: the point (4,
    // -10.2, 0) becomes (0.4, -0.2, 0) and is inside, while (6, -10, 0) becomes (0.6, 0, 0) and is
    // outside.
    const glm::vec3 local = glm::vec3(glm::inverse(m) * glm::vec4(point, 1.0f)) - box.vec3("center", glm::vec3(0.0f));
    const glm::vec3 half = box.vec3("size", glm::vec3(1.0f)) * 0.5f;
    return std::fabs(local.x) <= half.x && std::fabs(local.y) <= half.y && std::fabs(local.z) <= half.z;
}

// The box colliders of the death zones, as (zone, box) sites.
std::vector<Rule_Site> death_zone_boxes(JsonTemplate& t) {
    std::vector<Rule_Site> out;
    // Only boxes are collected, so a death zone of another shape counts as a zone but takes no
    // part in the spawn test. An object with two boxes gives two sites.
    for (const Rule_Site& zone : Rule_Site::All_Of(t, "Detect_Died"))
        for (const auto& c : t.nodes()[static_cast<std::size_t>(zone.node)].components)
            if (c.type == "BoxCollider") out.push_back({t, zone.node, c});
    return out;
}

// A world has a death zone, and none of its spawn points lies in one: a runner placed there
// would die again at every respawn.
void check_death_zones(JsonTemplate& t) {
    if (!Design_Rules::Is_World(t)) return;
    const auto zones = Rule_Site::All_Of(t, "Detect_Died");
    if (zones.empty()) {
        // There is no zone object to blame, so the problem goes to the root, and without zones
        // there is nothing to test spawn points against.
        t.add_problem(0, "Detect_Died",
                      "a world needs a death zone (a Detect_Died trigger) under its course: a runner who falls off would fall for ever");
        return;
    }
    const auto boxes = death_zone_boxes(t);
    // Keeps the site and field a point came from, so that the problem is reported where the
    // designer set it.
    struct Spawn {
        Rule_Site site;
        const char* field;
        glm::vec3 at;
    };
    // The start is a vector held in the manager, with the origin for an absent one, whereas a
    // checkpoint's spawn is a link whose object's position has to be looked up. Links without a
    // target give no point and are left out.
    std::vector<Spawn> spawns;
    for (const Rule_Site& m : Rule_Site::All_Of(t, "Check_Point_Manager"))
        if (!m.reported("m_Pos_Start")) spawns.push_back({m, "m_Pos_Start", m.vec3("m_Pos_Start", glm::vec3(0.0f))});
    for (const Rule_Site& c : Rule_Site::All_Of(t, "Check_Point_Controller"))
        if (const int s = c.link("m_Pos_Spawn"); s >= 0) spawns.push_back({c, "m_Pos_Spawn", t.node_position(s)});
    for (const Spawn& s : spawns)
        for (const Rule_Site& box : boxes)
            if (inside_box(t, box, s.at)) {
                s.site.report(s.field, "the spawn point (" + Rule_Number(s.at.x) + ", " + Rule_Number(s.at.y) + ", " + Rule_Number(s.at.z) +
                                           ") lies inside the death zone " + box.path() + ": a runner would die at every respawn");
                break;
            }
}

}  // namespace

void Course_Rules::Check(JsonTemplate& t) {
    if (t.nodes().empty()) return;
    check_collider_sizes(t);
    check_reach(t);
    check_death_zones(t);
}
