/*
 * Runs the design checks over a template and, when a library is given, over the templates it
 * places or links by name. Design_Rules::Check starts a run with an empty Use_Check and hands it
 * to check_all, which makes the local checks and then calls check_used_templates. That loads the
 * named templates and calls check_all again on a copy of each, so the two recurse down the
 * nesting, while the shared Use_Check stops cycles and repeated work. A fault found deep down
 * travels back up as one problem at each place that names the faulty template.
 */
#include "game/content/Design_Rules.h"

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/physics/Collider.h"
#include "engine/scene/template/JsonTemplate.h"
#include "engine/scene/template/TemplateLibrary.h"
#include "game/content/Bridge_Rules.h"
#include "game/content/Course_Rules.h"
#include "game/content/Hazard_Rules.h"
#include "game/content/Rule_Site.h"

using engine::FieldValue;
using engine::JsonTemplate;
using engine::TemplateComponent;
using engine::TemplateNode;

namespace {

// The controller of a checkpoint holder: the Check_Point_Controller of its first child.
const TemplateComponent* controller_of_holder(const JsonTemplate& t, int holder, int* child_out = nullptr) {
    // A null result has several causes: no holder, no child, or a first child without the
    // component. child_out is written only when there is a child, so a caller that sets it to -1
    // beforehand can tell the last two apart. Later children are not looked at.
    if (holder < 0) return nullptr;
    const TemplateNode& h = t.nodes()[static_cast<std::size_t>(holder)];
    if (h.children.empty()) return nullptr;
    int child = h.children.front();
    if (child_out) *child_out = child;
    return t.nodes()[static_cast<std::size_t>(child)].component("Check_Point_Controller");
}

void check_world_root(JsonTemplate& t) {
    auto maps = Rule_Site::All_Of(t, "Map_Controller");
    // Is_World also accepts a template with only a Check_Point_Manager, so the list can be empty
    // here. A Map_Controller that sits only on another object gives two problems: one for the root
    // that lacks it and one, below, for the object that has it.
    if (maps.empty() || t.nodes().front().component("Map_Controller") == nullptr) {
        t.add_problem(0, "Map_Controller", "a world needs a Map_Controller on its root object");
    }
    for (const Rule_Site& m : maps) {
        if (m.node != 0) t.add_problem(m.node, "Map_Controller", "the Map_Controller belongs on the root object", m.c.line);
        for (const char* field : {"m_Check_Point_Manager", "m_Stage_End_Controller", "m_Map_Point_AI_Manager"}) {
            // A field the loader refused (wrong type, broken link) is absent here and already said.
            if (m.reported(field)) continue;
            const auto* x = m.c.field(field);
            if (!x || x->value.target < 0) m.report(field, "missing link");
        }
    }
}

// Checkpoints lie along the course: the first ahead of the start, each ahead of the one before,
// and each spawn point not behind its own gate (a respawn there would land in the level before).
void check_course_order(JsonTemplate& t, const Rule_Site& m, const std::vector<Rule_Site>& controllers) {
    // When the start was refused there is no position to trust, so the first checkpoint is not
    // compared with it. A start that is merely absent counts as z 0.
    const bool start_known = !m.reported("m_Pos_Start");
    const auto* start = m.c.field("m_Pos_Start");
    float prev_z = start ? start->value.v.z : 0.0f;
    std::string prev = "the start";
    for (std::size_t i = 0; i < controllers.size(); ++i) {
        const Rule_Site& c = controllers[i];
        const float z = c.position().z;
        const std::string& path = c.path();
        // Each checkpoint is compared with its direct predecessor, even if that one was itself out
        // of order. With the start at 0 and checkpoints at 40, 35 and 90, only the 35 is reported,
        // because 90 is ahead of 35. Equal z is refused too. For the first checkpoint the problem
        // points to the line of the start, the other half of that pair.
        if ((i > 0 || start_known) && !(z > prev_z))
            t.add_problem(m.node, m.label("m_All_Check_Point") + "[" + std::to_string(i) + "]",
                          "checkpoint " + std::to_string(i) + " (" + path + ") at z " + Rule_Number(z) + " is not ahead of " + prev +
                              " at z " + Rule_Number(prev_z) + " (checkpoints go along the course, in increasing z)",
                          m.line(i == 0 ? "m_Pos_Start" : "m_All_Check_Point"));
        prev_z = z;
        prev = "checkpoint " + std::to_string(i);
        if (const int spawn = c.link("m_Pos_Spawn"); spawn >= 0) {
            const float sz = t.node_position(spawn).z;
            // A hundredth of a unit is allowed for rounding: with the gate at z 50, a spawn point
            // at 49.995 passes and one at 49.9 is reported.
            if (sz < z - 0.01f)
                c.report("m_Pos_Spawn",
                         "the spawn point at z " + Rule_Number(sz) + " is behind its own gate at z " + Rule_Number(z) +
                             ": a runner would respawn in the level before");
        }
    }
}

void check_checkpoints(JsonTemplate& t) {
    for (const Rule_Site& m : Rule_Site::All_Of(t, "Check_Point_Manager")) {
        const auto* holders = m.list("m_All_Check_Point");
        if (!holders || holders->empty()) {
            m.report("m_All_Check_Point", "a world needs at least one checkpoint");
            continue;
        }
        const int line = m.line("m_All_Check_Point");
        std::vector<Rule_Site> controllers;
        // Turns false as soon as an entry yields no controller. The controllers collected below
        // may then lack the real last checkpoint, so the rule that the last one must end the world
        // cannot be judged.
        bool complete = !m.reported("m_All_Check_Point");
        for (std::size_t i = 0; i < holders->size(); ++i) {
            const int holder = (*holders)[i].target;
            if (holder < 0) {  // a broken link is reported by the loader
                complete = false;
                continue;
            }
            int child = -1;
            const TemplateComponent* c = controller_of_holder(t, holder, &child);
            const std::string entry = m.label("m_All_Check_Point") + "[" + std::to_string(i) + "]";
            const std::string& holder_path = t.nodes()[static_cast<std::size_t>(holder)].path;
            if (child < 0) {
                t.add_problem(m.node, entry, "checkpoint holder " + holder_path + " has no child", line);
                complete = false;
                continue;
            }
            if (!c) {
                complete = false;
                t.add_problem(m.node, entry,
                              "the first child of checkpoint holder " + holder_path + " has no Check_Point_Controller", line);
                continue;
            }
            controllers.push_back({t, child, *c});
        }
        for (std::size_t i = 0; i < controllers.size(); ++i) {
            const Rule_Site& c = controllers[i];
            const bool last = i + 1 == controllers.size();
            const bool end_known = !c.reported("m_Is_End_Map");
            // If the third of three holders has a broken link, the second controller is last in
            // this list but not in the world; complete is false then, and it is not asked to carry
            // the end mark.
            if (last && complete && end_known && !c.flag("m_Is_End_Map"))
                c.report("m_Is_End_Map", "the last checkpoint must be marked as the end of the world");
            // This needs no complete list: a later controller was found, so this one cannot be the
            // last, whatever else is broken.
            if (!last && end_known && c.flag("m_Is_End_Map"))
                c.report("m_Is_End_Map",
                         "only the last checkpoint may end the world (checkpoint " + std::to_string(i) + " of " +
                             std::to_string(controllers.size()) + ")");
            for (const char* field : {"m_Pos_Spawn", "m_Pos_Effect"})
                if (c.link(field) < 0 && !c.reported(field))
                    c.report(field, "missing link");
        }
        // Runs over the controllers that were found, in list order, so entries already reported
        // above do not take part in the comparison.
        check_course_order(t, m, controllers);
    }
}

void check_waypoints(JsonTemplate& t) {
    for (const Rule_Site& m : Rule_Site::All_Of(t, "Map_Point_AI_Manager")) {
        const auto* points = m.list("m_All_Point_AI_In_Maps");
        const int line = m.line("m_All_Point_AI_In_Maps");
        if (!points || points->empty()) {
            t.add_problem(m.node, m.label("m_All_Point_AI_In_Maps"), "the AI runners need at least one waypoint", line);
            continue;
        }
        bool have_prev = false;
        float prev_z = 0.0f;
        std::string prev_path;
        for (std::size_t i = 0; i < points->size(); ++i) {
            const int p = (*points)[i].target;
            // A broken link leaves the previous waypoint as it was, so the next good one is
            // compared with the last good one.
            if (p < 0) continue;
            const float z = t.node_position(p).z;
            const std::string& path = t.nodes()[static_cast<std::size_t>(p)].path;
            if (have_prev && !(z > prev_z))
                t.add_problem(m.node, m.label("m_All_Point_AI_In_Maps") + "[" + std::to_string(i) + "]",
                              "waypoint " + path + " at z " + Rule_Number(z) + " is not ahead of " + prev_path + " at z " +
                                  Rule_Number(prev_z) + " (waypoints go in increasing z)",
                              line);
            have_prev = true;
            prev_z = z;
            prev_path = path;
        }
    }
    for (const Rule_Site& p : Rule_Site::All_Of(t, "Point_AI")) {
        const auto* targets = p.list("m_All_Pos_Target");
        const auto* jumps = p.list("m_All_Target_Jump");
        // If either list was refused, its count says nothing about the design, and comparing the
        // two would only add a misleading second problem.
        if (p.reported("m_All_Pos_Target") || p.reported("m_All_Target_Jump")) continue;
        const std::size_t nt = targets ? targets->size() : 0, nj = jumps ? jumps->size() : 0;
        if (nt == 0)
            p.report("m_All_Pos_Target", "a waypoint needs at least one target point");
        // Three targets with two jump points are reported; two targets with four jump points pass.
        // With no targets this cannot be true, so an empty waypoint gets only the problem above.
        if (nj < nt)
            p.report("m_All_Target_Jump",
                     "has " + std::to_string(nj) + " jump points for " + std::to_string(nt) +
                         " target points (needs at least as many)");
    }
}

void check_level_counts(JsonTemplate& t, engine::TemplateLibrary* library) {
    for (const Rule_Site& m : Rule_Site::All_Of(t, "Map_Manager")) {
        const auto* maps = m.list("m_All_Prefap_Maps");
        const auto* counts = m.list("m_Max_Level_In_Maps");
        if (m.reported("m_All_Prefap_Maps") || m.reported("m_Max_Level_In_Maps")) continue;
        const std::size_t nm = maps ? maps->size() : 0, nc = counts ? counts->size() : 0;
        if (nm == 0) m.report("m_All_Prefap_Maps", "the game needs at least one world");
        // A difference in length does not end the check: the loop below still compares the entries
        // that both lists have.
        if (nc != nm) {
            m.report("m_Max_Level_In_Maps",
                     "lists " + std::to_string(nc) + " level counts for " + std::to_string(nm) + " worlds");
        }
        // The lengths can be compared without a library, but the checkpoint counts need the worlds
        // themselves.
        if (!library) continue;
        for (std::size_t i = 0; i < nm && i < nc; ++i) {
            const std::string& name = (*maps)[i].s;
            auto world = library->load(name);
            if (!world) continue;  // an unknown template is reported by the loader
            // The result is -1 for a world without a checkpoint manager, which matches no count
            // from 0 up, so such a world is reported even if its listed count is 0.
            const int have = Design_Rules::Count_Check_Points(*world);
            const int want = (*counts)[i].i;
            if (have != want)
                t.add_problem(m.node, m.label("m_Max_Level_In_Maps") + "[" + std::to_string(i) + "]",
                              "is " + std::to_string(want) + " but " + name + " has " + std::to_string(have < 0 ? 0 : have) +
                                  " checkpoints",
                              m.line("m_Max_Level_In_Maps"));
        }
    }
}

// Behaviours that only act when a runner enters their volume need a trigger on their object:
// a solid gate is a wall, a solid death zone a floor.
void check_trigger_volumes(JsonTemplate& t) {
    for (const char* type : {"Check_Point_Controller", "Detect_Died", "Point_AI", "Collision_Change_Cam"})
        for (const Rule_Site& f : Rule_Site::All_Of(t, type)) {
            // One trigger among the object's colliders is enough, and any component type tagged as
            // a collider may supply it. An absent is_trigger counts as false, and a trigger on a
            // child object does not help.
            bool trigger = false;
            for (const auto& c : t.nodes()[static_cast<std::size_t>(f.node)].components) {
                const auto* flag_field = c.field("is_trigger");
                if (c.info && c.info->has_tag(engine::Collider::kRegistryTag) && flag_field && flag_field->value.b) trigger = true;
            }
            if (!trigger)
                t.add_problem(f.node, type, "needs a trigger collider on its object (a collider with is_trigger true)",
                              f.c.line);
        }
}

// What one check run learns about the templates it opens: the chain of templates being checked
// (a template met again inside itself places itself for ever) and each one's verdict, so that a
// hazard placed thirty times is checked once.
struct Use_Check {
    // Works as a stack of names, outermost first. The template handed to Check is not on it, as
    // only its contents are known: if A places B and B places A, the chain grows to B, A and the
    // repeat is found when that inner A names B, giving "B -> A -> B".
    std::vector<std::string> chain;
    std::map<std::string, std::string> verdict;  // "" when sound, else its first problem
};

// Declared ahead because check_used_templates and check_all call each other.
void check_all(JsonTemplate& t, engine::TemplateLibrary* library, Use_Check& uses);

// A template placed or linked by name must be sound itself: a world missing its bridge or its
// shuttle has a pit nobody can cross. A world is never placed inside another template.
void check_used_templates(JsonTemplate& t, engine::TemplateLibrary* library, Use_Check& uses) {
    if (!library) return;
    auto check = [&](int node, const std::string& field, const std::string& name, int line) {
        // Must come before the verdict is looked up: a template still being checked has no verdict
        // yet, so without this test a cycle would recurse without end.
        if (std::find(uses.chain.begin(), uses.chain.end(), name) != uses.chain.end()) {
            std::string chain;
            for (const auto& c : uses.chain) chain += c + " -> ";
            t.add_problem(node, field, "template \"" + name + "\" places itself again (" + chain + name + ")", line);
            return;
        }
        auto used = library->load(name);
        if (!used) return;  // an unknown template is reported by the loader
        if (Design_Rules::Is_World(*used)) {
            t.add_problem(node, field, "\"" + name + "\" is a world: worlds are listed by the Map_Manager, never placed inside another template",
                          line);
            return;
        }
        auto it = uses.verdict.find(name);
        if (it == uses.verdict.end()) {
            // check_all adds its problems to the template it is given, so it works on a copy and
            // leaves the one the library handed out as it was.
            JsonTemplate copy = *used;
            uses.chain.push_back(name);
            check_all(copy, library, uses);
            uses.chain.pop_back();
            // The verdict is stored only after the nested run has finished, and it keeps just the
            // first problem. Nested runs add their own entries to the same map meanwhile, so a
            // template shared by several others is still checked once.
            it = uses.verdict.emplace(name, copy.ok() ? std::string() : copy.problems().front().format()).first;
        }
        // Stands outside the lookup so that a stored verdict is reported as well: thirty placings
        // of a faulty hazard cost one check but give thirty problems, one at each place.
        if (!it->second.empty()) t.add_problem(node, field, "template \"" + name + "\" is not sound: " + it->second, line);
    };
    const auto& nodes = t.nodes();
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const int n = static_cast<int>(i);
        if (!nodes[i].template_name.empty()) check(n, "template", nodes[i].template_name, nodes[i].template_line);
        for (const auto& c : nodes[i].components)
            for (const auto& f : c.fields) {
                // The world list's worlds are checked one by one where they are loaded.
                if (f.info->kind != engine::FieldKind::TemplateLink || c.type == "Map_Manager") continue;
                const std::string label = c.type + "." + f.info->name;
                // An empty name means that nothing is linked and is no fault here. A list is
                // handled through its items, which share the field's line.
                if (!f.value.is_list && !f.value.s.empty()) check(n, label, f.value.s, f.line);
                for (const auto& item : f.value.items)
                    if (!item.s.empty()) check(n, label, item.s, f.line);
            }
    }
}

void check_all(JsonTemplate& t, engine::TemplateLibrary* library, Use_Check& uses) {
    // check_world_root reads the first node without testing for one, so an empty template has to
    // leave here.
    if (t.nodes().empty()) return;
    if (Design_Rules::Is_World(t)) check_world_root(t);
    check_checkpoints(t);
    check_waypoints(t);
    check_trigger_volumes(t);
    Course_Rules::Check(t);
    Bridge_Rules::Check(t);
    Hazard_Rules::Check(t);
    // Both remaining steps use the library and accept null: this one then does nothing, and the
    // level counts are checked for length only.
    check_used_templates(t, library, uses);
    check_level_counts(t, library);
}

}  // namespace

int Design_Rules::Count_Check_Points(const JsonTemplate& t) {
    // The results differ in meaning: -1 says there is no manager to count for, 0 that a manager
    // exists but has no usable checkpoint.
    if (t.nodes().empty()) return -1;
    // The manager the Map_Controller links to counts; without a link, the first one.
    int linked = -1;
    if (const auto* root = t.nodes().front().component("Map_Controller"))
        if (const auto* f = root->field("m_Check_Point_Manager")) linked = f->value.target;
    const TemplateComponent* m = nullptr;
    const auto& nodes = t.nodes();
    for (std::size_t i = 0; i < nodes.size(); ++i)
        for (const auto& c : nodes[i].components)
            if (c.type == "Check_Point_Manager" && (!m || static_cast<int>(i) == linked)) m = &c;
    if (!m) return -1;
    const auto* f = m->field("m_All_Check_Point");
    if (!f) return 0;
    int n = 0;
    for (const FieldValue& h : f->value.items)
        if (controller_of_holder(t, h.target)) ++n;
    return n;
}

bool Design_Rules::Is_World(const JsonTemplate& t) {
    // Either component is enough, so a world that lacks its Map_Controller is still recognised and
    // check_world_root gets the chance to report it.
    for (const auto& node : t.nodes())
        if (node.component("Map_Controller") || node.component("Check_Point_Manager")) return true;
    return false;
}

void Design_Rules::Check(JsonTemplate& t, engine::TemplateLibrary* library) {
    // Made anew for each call, so verdicts last for one run and are not carried over to a template
    // checked later.
    Use_Check uses;
    check_all(t, library, uses);
}
