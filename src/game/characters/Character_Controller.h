#pragma once
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Scheduler.h"
#include "game/characters/Type_Character.h"
#include "game/foundation/Base_Update.h"

namespace engine {
class ComponentRegistry;
}

namespace engine {
class CharacterMover;
class Animator;
}  // namespace engine

class AI_Controller;
class Character_Animation;
class Collision_Change_Parent;
class Model_Character;
class Player_Controller;
class Player_Input_Manager;
enum class Type_Effect : int;
enum class Type_Emotion : int;
enum class Type_Skin_Character : int;

// The body every runner shares, the player's and each AI's: planar movement by the move input,
// turning towards the direction of travel, jump and gravity, a sphere ground test at the feet,
// riding platforms by parenting to them, death and the restart at the spawn point.
// Update_Manager steps it once per frame; a failure inside one runner's step stays with it.
class Character_Controller : public Base_Update {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    Character_Controller();

    // Scene values.
    Type_Character m_Type_Character = Type_Character::Player;
    engine::Ref<Character_Animation> m_Character_Animation;
    engine::Ref<AI_Controller> m_AI_Controller;                // none on the player's runner
    engine::Ref<Player_Input_Manager> m_Player_Input_Manager;  // the player's runner only
    Type_Skin_Character m_Type_Skin_Character{};
    engine::Ref<engine::Transform> m_Model;  // holder of the visible skin; hidden at death
    engine::Ref<engine::CharacterMover> characterController;
    engine::Ref<engine::Transform> m_Ground_Check;  // centre of the ground test, at the feet
    unsigned m_Layer_Ground = 0;                    // layer mask; "Ground" unless the scene says otherwise
    float m_Speed_Move = 4.0f;
    float m_Speed_Rotation = 20.0f;
    float m_Gravity = -10.0f;
    float m_Jump_Height = 2.0f;

    // Runtime state.
    engine::Ref<Model_Character> m_Model_Character;
    engine::Ref<engine::Animator> m_Animator;
    float m_Radius_Check_Ground = 0.2f;
    glm::vec3 m_Velocity{0.0f};
    bool m_Is_Grounded = false;
    bool m_Tmp_Ground = false;
    bool m_Is_Died = false;
    bool m_Is_Stop_Move = false;
    bool m_Is_Joystick = false;
    // The jump button played the jump sound for the pending request; a request from the keys or
    // a gamepad plays it at take-off instead.
    bool m_Is_Jump_Sound_Played = false;
    engine::Ref<engine::Transform> m_New_Parent;
    engine::Ref<Collision_Change_Parent> m_Collision_Change_Parent;
    glm::vec3 target_Dir{0.0f};
    glm::quat target_Rotate{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec2 m_Tmp_Move{0.0f};
    float aaaa = 0.0f;  // length of the last movement direction; an AI runner's reported speed
    engine::Ref<Player_Controller> m_Player_Controller;
    engine::Tween m_Tween_Delay_Die;

    // Falls faster than this are clamped; a runner standing on ground holds it.
    static constexpr float kMaxFallSpeed = -9.18f;
    // Below this height a runner has left the world and dies.
    static constexpr float kDeathHeight = -300.0f;
    static constexpr float kRestartDelay = 0.125f;

    // Input and steering.
    glm::vec2 Get_On_Move() const;
    void Set_On_Move(glm::vec2 move);
    bool Get_Is_Jump() const;
    void Set_Is_Jump(bool is_Jump);
    void On_Move_Start();
    void On_Move(glm::vec2 move);
    void On_Move_End();
    void Jump();
    void Set_Stop_Move(bool is_Stop_Move);
    void Set_Active_CharacterController(bool is_Active);

    // Platforms.
    void Set_New_Parent(Collision_Change_Parent* trigger, engine::Transform* new_Parent);
    engine::Transform* Get_New_Parent() const { return m_New_Parent.get(); }
    Collision_Change_Parent* Get_Collision_Change_Parent() const { return m_Collision_Change_Parent.get(); }
    int Get_ID_New_Parent() const;

    // Death and restart.
    void Set_Is_Died(bool is_Died);
    void Set_Is_Died_By_Obstacle(Type_Effect type_Effect);
    void On_Restart(bool is_From_Player);
    void On_Restart_By_Player_By_Delay(float time);
    void On_Restart_By_Player();
    void Set_Is_New_Game_Play();
    glm::vec3 Get_Pos_Spawn() const;

    // Skin: the old copy goes, a copy of the catalogue's template for Get_Type_Skin_Character
    // comes under m_Model (the plain figure when the catalogue has none), and its animator is
    // the one the body and the animation driver feed.
    void Update_New_Skin();
    // The player's runner: its scene skin; an AI runner: (own + the race's skin offset) mod 8.
    Type_Skin_Character Get_Type_Skin_Character() const;
    // A bubble over the runner's head through its skin (nothing without one).
    void Play_Anim_Emoji(Type_Emotion type_Motion);

    // Queries.
    bool Get_Is_Player() const { return m_Type_Character == Type_Character::Player; }
    bool Get_Is_Died() const { return m_Is_Died; }
    bool Get_Is_Moving() const { return m_Is_Joystick; }
    bool Get_Is_Ground() const { return m_Is_Grounded; }
    AI_Controller* Get_AI_Controller() const { return m_AI_Controller.get(); }
    engine::Transform* Get_Trans_Model() const { return m_Model.get(); }
    float Get_Curr_Speed() const;
    bool Get_Is_Active_CharacterController() const;

    // Dispatcher steps.
    void Loop_Update() override;
    void Loop_Late_Update() override;

    std::string type_name() const override { return "Character_Controller"; }

protected:
    void start() override;

private:
    void Movement_Step();
    void Jump_And_Gravity();
    void Change_State_Is_Ground();
    // The runner stands over the platform it has recorded (inside its riding trigger), not just
    // beside it touching the trigger's edge.
    bool Stands_Over(const engine::Transform& platform) const;
    void Die(Type_Effect type_Effect);
    void On_Ready_Die();
    bool Check_Ground() const;
    void Set_Parent(engine::Transform* parent);
    void Set_Anim_Float(const char* name, float value);
    void Play_Anim_State(const char* name);
    engine::GameObject& Build_Fallback_Skin(engine::Transform& holder);

    // Where the runner stood on its first frame: the spawn point while no level is loaded.
    glm::vec3 m_Pos_Start{0.0f};
};
