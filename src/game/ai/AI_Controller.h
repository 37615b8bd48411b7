#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/tween/Scheduler.h"
#include "game/ai/Type_AI.h"
#include "game/ai/Type_Action_AI.h"

class Bridge_Controller;
class Character_Controller;
class Point_AI;
namespace engine {
class ComponentRegistry;
class Transform;
}  // namespace engine

// The brain of an AI runner, on the same object as its Character_Controller. The body reads
// m_Move and m_Is_Jump every frame, tells the brain of ground changes and restarts, and runs the
// brain's step from inside its own.
//
// Each step, in this order: the overtaking check against the player; nothing more while thinking
// (the pause after a landing) or stopped (standing on a platform); on a bridge the tile-by-tile
// walk; without a waypoint, choose one and a target point on it (the direction is fixed then and
// no input is written that frame); otherwise run along that direction, or along the jump
// direction while a jump it ordered is under way, until it lands at least 0.25 s after the order.
// Random hops come from a chain of delayed calls that Start_AI_Thinking restarts whenever a
// target is chosen. Every delay runs on the unscaled clock and dies with the object.
class AI_Controller : public engine::Component {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    // Scene values.
    Type_AI m_Type_AI = Type_AI::Normal;
    engine::Ref<Character_Controller> m_Character_Controller;

    // Runtime state.
    bool m_Is_Jump = false;        // jump request; the body clears it when it jumps
    bool m_Is_In_Bridge = false;   // inside a bridge zone
    glm::vec2 m_Move{0.0f};        // move input the body reads every frame
    bool m_Is_AI_Jump = false;     // a jump this brain ordered is under way; steering uses m_Dir_Jump
    float m_Power_Jump = 0.0f;     // last jump power given by a waypoint; <= 0 reads as 1 at a jump
    int m_Id_Prev = -1;            // waypoint (transform identity) to skip at the next choice
    bool m_Is_Stop_Move = false;   // standing on a platform until it releases the runner
    engine::Ref<Point_AI> m_Target_Move;               // current waypoint; null = choose one
    engine::Ref<engine::Transform> m_Pos_Target_Move;  // the point run to (target point or tile)
    glm::vec2 m_Dir_Move{0.0f};                        // run direction, fixed when the target is chosen
    glm::vec2 m_Dir_Jump{0.0f};                        // direction while m_Is_AI_Jump
    bool m_Is_Thinking = false;                        // pausing after a landing
    bool m_Is_Ready_Check_Jump = false;                // 0.25 s since the last jump order
    engine::Tween m_Tween_Thinking;
    engine::Tween m_Tween_Loop_Jump;
    engine::Ref<engine::Transform> m_Target_Move_In_Bridge;  // tile run to; null = choose one
    engine::Ref<Bridge_Controller> m_Bridge_Controller;
    std::vector<int> m_Id_Tile_Bridge_Moved;  // tiles targeted during this bridge visit, in order
    bool m_Is_Pass_Player = false;            // last answer to "ahead of the player?"

    // A landing is only taken for one this long after a jump order.
    static constexpr float kReadyCheckJump = 0.25f;

    // Called by the body, at the end of its movement step, while the runner is alive.
    void Loop_Update();
    // Called by the body each time its grounded state changes: the platform stop rule.
    void Change_State_Is_Ground();
    // A waypoint's order (Point_AI).
    void Set_Type_Action(Type_Action_AI type_Action_AI, glm::vec2 target_Jump, float power_Jump);
    void Set_Stop_Move(bool is_Stop);
    // A new skin and a restart at the spawn point; the race controller calls it when the AI
    // runners are shown for play.
    void Set_Is_New_Game_Play();
    // The body's restart resets the brain: no target, no jump, not thinking, behind the player,
    // not stopped. Everything else stays, the bridge flag and the pending delayed calls included.
    void On_Restart();
    // Entering or leaving a bridge zone (Bridge_AI_Collision).
    void Set_Is_In_Bridge(Bridge_Controller* bridge_Controller, bool is_In_Bridge);

    bool Get_Is_Die() const;
    Character_Controller* Get_Character_Controller() const { return m_Character_Controller.get(); }
    Type_AI Get_Type_AI() const { return m_Type_AI; }
    bool Get_Is_Jump() const { return m_Is_Jump; }
    void Set_Is_Jump(bool is_Jump) { m_Is_Jump = is_Jump; }
    // target_Jump times the jump power (a power <= 0 counts as 1).
    glm::vec2 Get_Dir_Jump(glm::vec2 target_Jump) const;

    // Direction towards a point d away in the plane: when a component is above 1 (signed, not
    // a magnitude) both are divided by the larger one (signed maximum); otherwise d as it is.
    static glm::vec2 Direction_Of(glm::vec2 d);
    // Applied to every vector before it becomes the move input: |x| > 1 scales both by |x|,
    // else |y| > 1 scales both by |y|, else unchanged.
    static glm::vec2 Clamp_Dir_Move(glm::vec2 v);
    // The pause after a landing, drawn per personality: Stupid [0, 0.5], Normal [0, 0.25], Smart 0.
    float Get_Time_Reset_Thinking() const;

    std::string type_name() const override { return "AI_Controller"; }

protected:
    void on_destroy() override;

private:
    void Jump(glm::vec2 target_Jump, bool is_Kill_Jump);
    void Move(glm::vec2 v);
    void Choose_Target();
    void Land();
    void Start_AI_Thinking();
    void Loop_Is_Thinking();
    void Loop_Move_In_Bridge();
    void Loop_Check_Pass_Player();
    glm::vec2 Direction_Toward(glm::vec3 point) const;
    engine::Tween Delayed(float seconds, std::function<void()> fn);
};
