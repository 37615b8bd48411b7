#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "game/foundation/Race_Listener.h"
#include "game/foundation/Singleton.h"

namespace engine {
class ComponentRegistry;
}

class Character_Controller;
class AI_Controller;
class Check_Point_Manager;
enum class Type_Effect : int;

// The race of the game scene: set-up, restarts, start of play, return home, what follows a death
// of the player, level skips and the end-of-world sequence. Every delay here runs on the unscaled
// clock so it also elapses while the game clock is slowed or stopped.
//
// It is one of the engine's race listeners while it lives (installed in awake, removed in on_destroy):
// runners, checkpoints and the world manager report deaths, levels and the end of a world to it
// without knowing it, and it tells the screens, the time break and the advertising.
class Game_Controller : public Singleton<Game_Controller>, public Race_Listener {
public:
    // Tells the template registry this type's name and design fields.
    static void Register_Type(engine::ComponentRegistry& registry);

    // Scene values.
    engine::Ref<Character_Controller> m_Player;
    std::vector<engine::Ref<AI_Controller>> m_All_AIs;
    engine::Ref<engine::Transform> m_Cam_Emoji;
    glm::vec3 m_Pos_Cam_End_Map{0.0f, 9.0f, -10.0f};
    // The on-screen joystick control; only its enabled flag is used here.
    engine::Ref<engine::Component> m_Joystick_Control;
    engine::Ref<engine::GameObject> m_Obj_Joystick;
    engine::Ref<engine::GameObject> m_Fake_UI_Joystick;

    // Runtime.
    int m_Delta_Skin = 0;
    bool m_Is_Play_Anim_Change_Map = false;
    int m_Count_Player_Die_In_Level = 0;
    bool m_Is_Lock_Skip_Level = false;

    // Race.
    void Init_Race();
    void On_Restart();
    void On_Start_Play_Game();
    void Go_Home();
    void Set_Is_Die();  // On_Restart 3 s later
    void On_Restart_All_AI(bool is_From_Player);
    void Set_Active_AI(bool is_Active);
    void Set_Active_Fake_UI_Control(bool is_Active);

    // What follows a death of the player; the player's runner reports it 1 s after dying.
    void On_Player_Die_Follow_Up() override;

    // The race's answers to what goes up (see Race_Listener).
    void On_Runner_Died(Character_Controller& runner, Type_Effect type_Effect, glm::vec3 effect_Pos) override;
    void On_Player_Restarted(bool is_From_Player) override;
    void On_Player_Steering(bool is_Steering) override;
    void On_Level_Changed(int level, glm::vec3 effect_Pos) override;
    void On_World_Finished() override;
    void On_World_Loaded() override;

    // Levels and deaths.
    void Skip_Level();
    void Next_Level();
    void Previous_Level();
    int Get_Count_Player_Die_In_Level() const { return m_Count_Player_Die_In_Level; }
    void Increase_Count_Player_Die_In_Level() { ++m_Count_Player_Die_In_Level; }
    void Reset_Count_Player_Die_In_Level() { m_Count_Player_Die_In_Level = 0; }

    // End of world.
    void Set_Is_End_Map();
    void Play_Anim_Change_Map();
    void Load_New_Map();

    // Queries and utilities.
    Character_Controller* Get_Player() const { return m_Player.get(); }
    engine::Transform* Get_Cam_Emoji() const { return m_Cam_Emoji.get(); }
    std::vector<AI_Controller*> Get_All_AI() const;
    // Live AI runners ahead of the player (greater world z), array order.
    std::vector<AI_Controller*> Get_AI_Check_Happy() const;
    // True when the player's world z is below pos_Z.
    bool Check_Pass_Player(float pos_Z) const;
    void Play_Effect(Type_Effect type_Effect, glm::vec3 pos);

    bool Get_Is_Play_Anim_Change_Map() const { return m_Is_Play_Anim_Change_Map; }
    // The keys and the gamepad steer the player's runner (off while the home screen is up).
    void Set_Active_Keys(bool is_Active);

protected:
    void awake() override;
    void on_destroy() override;
    // The race is set up on the scene's first frame.
    void start() override;

private:
    void Set_Active_Joystick(bool is_Active);
    // The loaded world's marks for the trace: its checkpoints' Z in order and the portal.
    void Trace_Course();
    // Skips and steps back share this: skipping is locked for 2 s (unscaled), the checkpoint
    // manager moves the level (change) and re-arms the checkpoints ahead of it.
    void Lock_And_Change_Level(void (Check_Point_Manager::*change)());
    // The player respawns at the current level's spawn point after seconds (unscaled).
    void Restart_Player_After(float seconds);
    void On_Load_New_Map_Complete();
    // Plays that animator state on every runner's skin.
    void Play_Runners_Animation(const std::string& state);
};
