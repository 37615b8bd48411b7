/*
 * Checks the hazards' fields one component at a time and adds the failures to the template's
 * problems. Check visits the nodes in order and hands each component to check_component, which
 * picks the rules by type name. The rules are Rule_Site helpers, so a field the loader already
 * refused is not reported twice.
 */
#include "game/content/Hazard_Rules.h"

#include <string>
#include <string_view>

#include "engine/scene/template/JsonTemplate.h"
#include "game/content/Rule_Site.h"

using engine::JsonTemplate;

namespace {

// A type with no branch here passes without a check.
void check_component(const Rule_Site& r) {
    const std::string& type = r.c.type;
    if (type == "Laser_Rotate") {
        // The fallback decides whether the field may be left out: here an absent m_Speed reads as
        // 1 and passes.
        r.needs_positive("m_Speed", 1.0f, "seconds per 50 degrees of turn");
    } else if (type == "Laser_Move_Up_Down") {
        r.needs_link("m_Pos_1", "the shuttle's first end");
        r.needs_link("m_Pos_2", "the shuttle's second end");
        r.needs_link("m_Model_Move", "the object that shuttles");
        // With a fallback of 0 an absent field fails the above-zero test, so this speed must be
        // written.
        r.needs_positive("m_Speed", 0.0f, "seconds per leg");
    } else if (type == "Obj_Moving") {
        r.needs_not_negative("m_Time_Delay", "the pause at each end");
    } else if (type == "Obstacle_Ball") {
        r.needs_link("m_Model_Rotate", "the object that swings");
        r.needs_positive("m_Speed", 5.0f, "degrees per second");
    } else if (type == "Ball_Rolling") {
        r.needs_link("m_Pref_Ball", "the ball to release");
        r.needs_link("m_Pos_End", "where the balls go");
        r.needs_positive("m_Time_Delay", 0.0f, "seconds between releases");
        r.needs_positive("m_Speed_Ball", 5.0f, "travel speed");
    } else if (type == "Collision_Change_Parent") {
        r.needs_link("m_New_Parent", "the platform its runners ride");
    } else if (type == "Bridge_Controller") {
        r.needs_link("m_Row_0", "the near edge of the first row, for the AIs' tile choice");
    } else if (type == "Tile_Bridge") {
        r.needs_link("m_Rigidbody", "a wrong tile drops by its rigid body");
    } else if (type == "Bridge_AI_Collision") {
        r.needs_link("bridge_controller", "the bridge the zone belongs to");
    }
}

}  // namespace

void Hazard_Rules::Check(JsonTemplate& t) {
    const auto& nodes = t.nodes();
    // The index is kept because a Rule_Site needs the node number to report at the right object.
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (const auto& c : nodes[i].components) check_component({t, static_cast<int>(i), c});
}
