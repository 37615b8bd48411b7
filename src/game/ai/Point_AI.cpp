/*
 * Serves AI runners at one waypoint in two steps. While a runner approaches, Get_Target_Move picks
 * the point it runs to, according to its personality. When it enters the trigger, the target point
 * nearest to it selects a jump point, and on_trigger_enter passes an action, a direction and a
 * power to AI_Controller::Set_Type_Action. The two point lists are parallel: the same index pairs
 * a target with its jump point.
 */
#include "game/ai/Point_AI.h"

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "game/ai/AI_Controller.h"
#include "game/characters/Character_Collision.h"
#include "game/characters/Character_Controller.h"
#include "game/characters/TAG.h"

// Equal distances keep the lower index, and destroyed points are passed over. With no usable point
// the result is still 0, so callers must check the list and the reference.
int Point_AI::Get_Index_Nearest(glm::vec3 pos) const {
    float best = 2147483648.0f;
    int index = 0;
    for (std::size_t i = 0; i < m_All_Pos_Target.size(); ++i) {
        engine::Transform* t = m_All_Pos_Target[i].get();
        if (!t) continue;
        const float d = glm::distance(t->position(), pos);
        if (d < best) {
            best = d;
            index = static_cast<int>(i);
        }
    }
    return index;
}

// Rebuilds the map from index to distance without the excepted index, which leaves the candidates
// for second-nearest.
void Point_AI::Update_Data_Map_Distance(int index_Except, glm::vec3 pos) {
    m_Map_Distance.clear();
    for (std::size_t i = 0; i < m_All_Pos_Target.size(); ++i) {
        if (static_cast<int>(i) == index_Except) continue;
        if (engine::Transform* t = m_All_Pos_Target[i].get()) m_Map_Distance[static_cast<int>(i)] = glm::distance(t->position(), pos);
    }
}

engine::Transform* Point_AI::Get_Target_Move(Type_AI type_AI, glm::vec3 pos) {
    if (m_All_Pos_Target.empty()) return nullptr;
    const int n = Get_Index_Nearest(pos);
    m_Map_Distance.clear();
    switch (type_AI) {
        case Type_AI::Smart: return m_All_Pos_Target[static_cast<std::size_t>(n)].get();
        case Type_AI::Normal: {
            Update_Data_Map_Distance(n, pos);
            // With a single target point there is no second-nearest: the nearest is the choice.
            int s = n;
            float best = 0.0f;
            bool any = false;
            for (const auto& [index, d] : m_Map_Distance)
                if (!any || d < best) {
                    best = d;
                    s = index;
                    any = true;
                }
            // An even draw between the two: at distances 2, 5 and 3 the choice is index 0 or index
            // 2, never index 1.
            const int pick = engine::Random::range(0, 1) == 0 ? n : s;
            return m_All_Pos_Target[static_cast<std::size_t>(pick)].get();
        }
        default: {
            // Both ends of the range can be drawn, hence the - 1. Distance plays no part here.
            const int pick = engine::Random::range(0, static_cast<int>(m_All_Pos_Target.size()) - 1);
            return m_All_Pos_Target[static_cast<std::size_t>(pick)].get();
        }
    }
}

// Get_Dir_Jump relies on this test before it uses both points; the jump list may be shorter or
// have gaps.
bool Point_AI::Has_Jump_For(glm::vec3 pos) const {
    const std::size_t i = static_cast<std::size_t>(Get_Index_Nearest(pos));
    return i < m_All_Pos_Target.size() && i < m_All_Target_Jump.size() && m_All_Pos_Target[i] && m_All_Target_Jump[i];
}

glm::vec2 Point_AI::Get_Dir_Jump(glm::vec3 pos) const {
    if (!Has_Jump_For(pos)) return glm::vec2(0.0f);
    const std::size_t i = static_cast<std::size_t>(Get_Index_Nearest(pos));
    const glm::vec3 from = m_All_Pos_Target[i]->position();
    const glm::vec3 to = m_All_Target_Jump[i]->position();
    // Measured from the target point and not from the runner, so the direction is the same
    // wherever the runner enters.
    return AI_Controller::Direction_Of(glm::vec2(to.x - from.x, to.z - from.z));
}

Type_Action_AI Point_AI::Choose_Action(Type_AI type_AI) const {
    if (!m_Is_Random_Action || type_AI == Type_AI::Smart) return m_Type_Action_AI;
    // Of 0 to 998, 500 values are even and 499 odd, so the odds are almost equal. A random action
    // is never Stand.
    return engine::Random::range(0, 998) % 2 == 0 ? Type_Action_AI::Normal : Type_Action_AI::Jump;
}

void Point_AI::on_trigger_enter(engine::Collider& other) {
    if (!other.game_object().compare_tag(To_String(TAG::Player))) return;
    auto* collision = other.game_object().get_component<Character_Collision>();
    Character_Controller* runner = collision ? collision->Get_Character_Controller() : nullptr;
    AI_Controller* ai = runner ? runner->Get_AI_Controller() : nullptr;
    // A runner without an AI_Controller takes no orders.
    if (!ai) return;
    const glm::vec3 pos = runner->transform().position();
    // Without a jump point for the nearest target the waypoint gives no order at all.
    if (!Has_Jump_For(pos)) return;
    const Type_Action_AI action = Choose_Action(ai->Get_Type_AI());
    // The direction is passed for every action, but Set_Type_Action uses it only for Jump.
    ai->Set_Type_Action(action, Get_Dir_Jump(pos), m_Power_Jump);
}

void Point_AI::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Point_AI>("Point_AI")
        .field("m_Type_Action_AI", &Point_AI::m_Type_Action_AI)
        .field("m_Is_Random_Action", &Point_AI::m_Is_Random_Action)
        .field("m_Power_Jump", &Point_AI::m_Power_Jump)
        .field("m_All_Pos_Target", &Point_AI::m_All_Pos_Target)
        .field("m_All_Target_Jump", &Point_AI::m_All_Target_Jump);
}
