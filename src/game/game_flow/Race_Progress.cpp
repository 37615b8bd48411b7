/*
 * Measures how far a runner is along the current world and ranks the player among the AI runners.
 * A course is built from the loaded world's gate positions and waypoints; Of turns a position into
 * a count of gates passed and a distance along the waypoint path. Kept holds on to a built course
 * and rebuilds it when the world or one of its marks changes. Place_Of_Player compares the results
 * for the player and each active rival.
 */
#include "game/game_flow/Race_Progress.h"

#include <algorithm>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/ai/AI_Controller.h"
#include "game/ai/Map_Point_AI_Manager.h"
#include "game/ai/Point_AI.h"
#include "game/characters/Character_Controller.h"
#include "game/game_flow/Check_Point_Manager.h"
#include "game/game_flow/Game_Controller.h"
#include "game/game_flow/Map_Controller.h"
#include "game/game_flow/Map_Manager.h"

Race_Progress::Race_Progress(std::vector<float> gates_z, std::vector<glm::vec3> waypoints)
    : gates_z_(std::move(gates_z)), points_(std::move(waypoints)) {
    // along_[i] is the path length from the first waypoint to waypoint i, measured in 3D: points
    // (0,0,0), (0,0,10), (10,0,10) give 0, 10, 20.
    float sum = 0.0f;
    for (std::size_t i = 0; i < points_.size(); ++i) {
        if (i > 0) sum += glm::distance(points_[i - 1], points_[i]);
        along_.push_back(sum);
    }
}

// Without a loaded world both lists stay empty, and Of then reports level 0 and the plain z as
// distance.
Race_Progress Race_Progress::From_Loaded_World() {
    std::vector<float> gates;
    std::vector<glm::vec3> points;
    Map_Controller* map = Map_Manager::Instance ? Map_Manager::Instance->Get_Map_Controller() : nullptr;
    if (map) {
        if (Check_Point_Manager* cp = map->Get_Check_Point_Manager()) gates = cp->Get_Gates_Z();
        if (Map_Point_AI_Manager* wp = map->Get_Map_Point_AI_Manager())
            for (const auto& p : wp->m_All_Point_AI_In_Maps)
                if (p) points.push_back(p->transform().position());
    }
    return Race_Progress(std::move(gates), std::move(points));
}

Race_Progress::Progress Race_Progress::Of(glm::vec3 pos) const {
    Progress out;
    // Strictly less: a runner exactly on a gate's z has not passed it yet. The gates need not be
    // sorted for this count.
    out.level = static_cast<int>(std::count_if(gates_z_.begin(), gates_z_.end(), [&](float z) { return z < pos.z; }));
    if (points_.empty()) {
        out.distance = pos.z;
        return out;
    }
    // Before the first waypoint the distance is negative, so runners there still rank by z.
    if (pos.z < points_.front().z) {
        out.distance = pos.z - points_.front().z;
        return out;
    }
    for (std::size_t i = 0; i + 1 < points_.size(); ++i) {
        const glm::vec3 a = points_[i], b = points_[i + 1];
        // The range is half open, so a shared waypoint belongs to the segment it starts. Segments
        // that run flat or backwards in z are skipped, which also keeps the division below from
        // dividing by zero.
        if (pos.z < a.z || pos.z >= b.z || b.z <= a.z) continue;
        const float t = (pos.z - a.z) / (b.z - a.z);
        // With a.z = 10, b.z = 20 and path lengths 30 and 50, z = 15 gives t = 0.5 and a distance
        // of 40.
        out.distance = along_[i] + t * (along_[i + 1] - along_[i]);
        return out;
    }
    // Reached at or beyond the last waypoint's z, also when there is just one waypoint; the
    // surplus z is added to the full path length.
    out.distance = along_.back() + (pos.z - points_.back().z);
    return out;
}

// Collects the address and version of every mark on each call and compares them with the set the
// kept course was built from; the waypoint path is measured again only when something differs.
const Race_Progress& Race_Progress::Kept::Get() {
    Map_Controller* map = Map_Manager::Instance ? Map_Manager::Instance->Get_Map_Controller() : nullptr;
    std::vector<std::pair<const void*, unsigned long>> marks;
    std::uint64_t structure = 0;
    if (map) {
        structure = map->scene().structure_changes();
        marks.reserve(marks_.size());
        if (Check_Point_Manager* cp = map->Get_Check_Point_Manager())
            for (const auto& holder : cp->m_All_Check_Point)
                if (const engine::Transform* t = holder.get()) marks.emplace_back(t, t->world_version());
        // Without this divider, a transform that went from the end of the gates to the start of
        // the waypoints would leave the list looking unchanged.
        marks.emplace_back(nullptr, 0);  // where the gates end
        if (Map_Point_AI_Manager* wp = map->Get_Map_Point_AI_Manager())
            for (const auto& p : wp->m_All_Point_AI_In_Maps)
                if (p) marks.emplace_back(&p->transform(), p->transform().world_version());
    }
    if (!course_ || map != map_ || structure != structure_ || marks != marks_) {
        course_ = From_Loaded_World();
        map_ = map;
        structure_ = structure;
        marks_ = std::move(marks);
    }
    return *course_;
}

// Inactive rivals count neither in the field nor ahead of the player, and a tie does not push the
// player back. With three active rivals and one ahead, of grows by 3 and place by 1.
Race_Progress::Place Race_Progress::Place_Of_Player(const Race_Progress& course) {
    Place out;
    Game_Controller* game = Game_Controller::Instance.get();
    Character_Controller* player = game ? game->Get_Player() : nullptr;
    if (!player) return out;
    const Progress mine = course.Of(player->transform().position());
    for (AI_Controller* ai : game->Get_All_AI()) {
        Character_Controller* rival = ai->Get_Character_Controller();
        if (!rival || !rival->game_object().active_in_hierarchy()) continue;
        ++out.of;
        if (course.Of(rival->transform().position()) > mine) ++out.place;
    }
    return out;
}
