/*
 * Scans the waypoints once in stored order, so the list must run in increasing Z for the first
 * match to be the nearest one ahead.
 */
#include "game/ai/Map_Point_AI_Manager.h"

#include "engine/scene/Transform.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "game/ai/Point_AI.h"

Point_AI* Map_Point_AI_Manager::Get_Target_Move(glm::vec3 pos, int id) const {
    Point_AI* last = nullptr;
    Point_AI* first = nullptr;
    for (const auto& ref : m_All_Point_AI_In_Maps) {
        Point_AI* p = ref.get();
        if (!p) continue;  // a destroyed waypoint is skipped
        if (!first) first = p;
        last = p;
        if (p->transform().position().z > pos.z && p->transform().instance_id() != id) return p;
    }
    // With waypoints at Z 10, 20 and 30, a runner at 35 gets the one at 30, even if `id` names it.
    if (last && pos.z > last->transform().position().z) return last;
    return first;
}

void Map_Point_AI_Manager::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Map_Point_AI_Manager>("Map_Point_AI_Manager")
        .field("m_All_Point_AI_In_Maps", &Map_Point_AI_Manager::m_All_Point_AI_In_Maps);
}
