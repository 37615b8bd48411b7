#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Scheduler.h"
#include "game/ai/Type_AI.h"

namespace engine {
class ComponentRegistry;
}

class Bridge_Controller;
class Character_Controller;
namespace engine {
class Transform;
}

// The brain of an AI runner, on the same object as its Character_Controller. The body reads
// m_Move and m_Is_Jump every frame, tells the brain of ground changes and restarts, and runs the
// brain's step from inside its own.
//
// This class holds what the race and the body need: the link to the runner, the move and jump
// fields, Set_Is_New_Game_Play, On_Restart, Set_Stop_Move and the platform stop rule. The
// steering itself (waypoint choice, random hops, thinking pauses, the bridge walk, the overtaking
// check) is not written yet: until it is, Loop_Update leaves the input as it is.
class AI_Controller : public engine::Component {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    Type_AI m_Type_AI = Type_AI::Normal;
    engine::Ref<Character_Controller> m_Character_Controller;
    bool m_Is_Jump = false;
    bool m_Is_In_Bridge = false;
    glm::vec2 m_Move{0.0f};
    bool m_Is_AI_Jump = false;
    float m_Power_Jump = 0.0f;
    int m_Id_Prev = -1;
    bool m_Is_Stop_Move = false;
    bool m_Is_Thinking = false;
    bool m_Is_Ready_Check_Jump = false;
    engine::Tween m_Tween_Thinking;
    engine::Tween m_Tween_Loop_Jump;
    std::vector<int> m_Id_Tile_Bridge_Moved;
    engine::Ref<Bridge_Controller> m_Bridge_Controller;
    engine::Ref<engine::Transform> m_Target_Move_In_Bridge;  // tile being run to; null = choose one
    engine::Ref<engine::Transform> m_Target_Move;            // waypoint target; null = choose one
    bool m_Is_Pass_Player = false;

    // Called by the body, at the end of its movement step, while the runner is alive.
    void Loop_Update();
    // Called by the body each time its grounded state changes.
    void Change_State_Is_Ground();
    void Set_Stop_Move(bool is_Stop);
    // A new skin and a restart at the spawn point; the race controller calls it when the AI
    // runners are shown for play.
    void Set_Is_New_Game_Play();
    // The body's restart resets the brain: no target, no jump, not thinking, behind the player,
    // not stopped.
    void On_Restart();
    // Entering or leaving a bridge zone; the tile-by-tile walk itself belongs to the brain.
    void Set_Is_In_Bridge(Bridge_Controller* bridge_Controller, bool is_In_Bridge);

    bool Get_Is_Die() const;
    Character_Controller* Get_Character_Controller() const { return m_Character_Controller.get(); }
    Type_AI Get_Type_AI() const { return m_Type_AI; }
    bool Get_Is_Jump() const { return m_Is_Jump; }
    void Set_Is_Jump(bool is_Jump) { m_Is_Jump = is_Jump; }

    std::string type_name() const override { return "AI_Controller"; }

protected:
    void on_destroy() override;
};
