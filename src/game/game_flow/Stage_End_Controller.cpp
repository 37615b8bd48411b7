#include "game/game_flow/Stage_End_Controller.h"

#include "engine/scene/Transform.h"

void Stage_End_Controller::Set_Is_End_Map() {
    for (auto& effect : m_All_Effect)
        if (effect) effect->set_active(true);
}

void Stage_End_Controller::Open_Potal() {
    if (m_Effect_Portal) m_Effect_Portal->set_active(true);
}

glm::vec3 Stage_End_Controller::Get_Pos_Postal() const {
    return m_Effect_Portal ? m_Effect_Portal->transform().position() : transform().position();
}
