/*
 * Shows and restarts the particle effects placed at the end of a world, and reports where its
 * portal stands. The end effects and the portal are started by separate calls that share one
 * helper, so repeating either call replays its particles.
 */
#include "game/game_flow/Stage_End_Controller.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Transform.h"
#include "engine/scene/template/ComponentRegistry.h"

namespace {
// Shows the effect and starts its particles from the beginning, even if it was already on.
void start_effect(engine::GameObject& effect) {
    effect.set_active(true);
    for (auto* ps : effect.get_components_in_children<engine::ParticleSystem>()) ps->play();
}
}  // namespace

void Stage_End_Controller::Set_Is_End_Map() {
    for (auto& effect : m_All_Effect)
        if (effect) start_effect(*effect);
}

void Stage_End_Controller::Open_Potal() {
    if (m_Effect_Portal) start_effect(*m_Effect_Portal);
}

// Falls back to this object's own position when no portal effect is linked, so the caller gets a
// point either way.
glm::vec3 Stage_End_Controller::Get_Pos_Postal() const {
    return m_Effect_Portal ? m_Effect_Portal->transform().position() : transform().position();
}

void Stage_End_Controller::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Stage_End_Controller>("Stage_End_Controller")
        .field("m_All_Effect", &Stage_End_Controller::m_All_Effect)
        .field("m_Effect_Portal", &Stage_End_Controller::m_Effect_Portal);
}
