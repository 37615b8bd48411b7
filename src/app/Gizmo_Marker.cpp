/*
 * Tags AI points and checkpoint spawn points with coloured Draw_Gizmos components. On one frame in
 * fifteen, end_frame searches the current engine's scene and passes what it finds to mark, which
 * leaves an object alone once it has a Draw_Gizmos, so repeated searches add nothing twice.
 */
#include "app/Gizmo_Marker.h"

#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "game/ai/Point_AI.h"
#include "game/game_flow/Check_Point_Controller.h"
#include "game/ui/Draw_Gizmos.h"

namespace app {

namespace {
void mark(engine::GameObject& go, glm::vec4 color, float radius) {
    if (go.get_component<Draw_Gizmos>()) return;
    auto& g = go.add_component<Draw_Gizmos>();
    g.m_Color = color;
    g.m_Radius = radius;
}
}  // namespace

void Gizmo_Marker::end_frame() {
    // The count is read before it grows, so the first call searches at once, then the sixteenth.
    if (frames_++ % 15 != 0) return;
    engine::Engine* e = engine::Engine::current_or_null();
    if (!e) return;
    engine::Scene& scene = e->scene();
    for (Point_AI* p : scene.find_objects_of_type<Point_AI>()) {
        const glm::vec4 color = p->m_Type_Action_AI == Type_Action_AI::Jump    ? glm::vec4(1.0f, 0.55f, 0.1f, 1.0f)
                                : p->m_Type_Action_AI == Type_Action_AI::Stand ? glm::vec4(0.95f, 0.2f, 0.25f, 1.0f)
                                                                                : glm::vec4(0.2f, 0.8f, 0.95f, 1.0f);
        mark(p->game_object(), color, 0.2f);
    }
    for (Check_Point_Controller* c : scene.find_objects_of_type<Check_Point_Controller>())
        if (engine::Transform* spawn = c->m_Pos_Spawn.get()) mark(spawn->game_object(), glm::vec4(0.3f, 0.95f, 0.35f, 1.0f), 0.35f);
}

}  // namespace app
