/*
 * Puts an emissive sphere under its own object at start when the gizmo switch is on. The switch is
 * read only then, so a later change adds or removes no marker.
 */
#include "game/ui/Draw_Gizmos.h"

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "game/foundation/RootManager.h"

// Without a root object the switch counts as off.
bool Draw_Gizmos::Is_Enabled() { return RootManager::Instance && RootManager::Instance->m_Is_Draw_Gizmos; }

void Draw_Gizmos::start() {
    if (!Is_Enabled()) return;
    engine::GameObject& marker = scene().create("Gizmo", &transform());
    // Scale works on the diameter: a radius of 0.2 gives a scale of 0.4. As a child, the marker
    // also takes on the scale of its parent.
    marker.transform().set_local_scale(glm::vec3(2.0f * m_Radius));
    auto material = engine::Material::create("Gizmo", m_Color);
    // Lit from within, so that it reads in shadow too.
    material->set_color(engine::Material::kEmission, m_Color * 0.6f);
    marker.add_component<engine::MeshRenderer>(engine::MeshKind::Sphere, material);
}

void Draw_Gizmos::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Draw_Gizmos>("Draw_Gizmos").field("m_Color", &Draw_Gizmos::m_Color).field("m_Radius", &Draw_Gizmos::m_Radius);
}
