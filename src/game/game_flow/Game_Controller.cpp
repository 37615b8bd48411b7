/*
 * Runs the race: start and restart, going home, deaths, level changes and the passage to the next
 * world. Gates and runners reach it as the installed Race_Listener, and it passes their news on to
 * the canvas, the effects and the AI runners. Longer sequences are chains of delayed calls and
 * tweens whose callbacks check a reference to the controller first. The loaded map is looked up
 * afresh each time, since it changes between worlds, and managers or scene references that are
 * absent are skipped.
 */
#include "game/game_flow/Game_Controller.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Trace.h"
#include "engine/scene/Scene.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/tween/Scheduler.h"
#include "engine/tween/Tweens.h"
#include "game/ads/Ads_Controller.h"
#include "game/ads/Time_Break_Manager.h"
#include "game/ai/AI_Controller.h"
#include "game/audio/SoundController.h"
#include "game/characters/Animations.h"
#include "game/characters/Character_Controller.h"
#include "game/characters/Player_Input_Manager.h"
#include "game/foundation/DataSaved.h"
#include "game/foundation/Data_Manager.h"
#include "game/foundation/Managers.h"
#include "game/foundation/RootManager.h"
#include "game/foundation/Type_Effect.h"
#include "game/game_flow/Camera_Controller.h"
#include "game/game_flow/Check_Point_Manager.h"
#include "game/game_flow/Map_Controller.h"
#include "game/game_flow/Map_Manager.h"
#include "game/game_flow/Stage_End_Controller.h"
#include "game/services/Firebase_Event.h"
#include "game/ui/Canvas_Gameplay.h"
#include "game/ui/Global_Canvas_Manager.h"
#include "game/ui/UI_Skip_Level.h"

namespace {
Map_Controller* loaded_map() {
    Map_Manager* maps = Managers::Required<Map_Manager>("the race has no world");
    return maps ? maps->Get_Map_Controller() : nullptr;
}
// Null until a map is loaded, so callers that need the gates must have the map restarted first.
Check_Point_Manager* check_points() {
    Map_Controller* map = loaded_map();
    return map ? map->Get_Check_Point_Manager() : nullptr;
}
Stage_End_Controller* stage_end() {
    Map_Controller* map = loaded_map();
    return map ? map->Get_Stage_End_Controller() : nullptr;
}
Character_Controller* runner_of(const engine::Ref<AI_Controller>& ai) {
    return ai ? ai->Get_Character_Controller() : nullptr;
}
// These two lookups are optional: the callers test for null and the race goes on without breaks or
// canvas.
Time_Break_Manager* time_break() { return Managers::Optional<Time_Break_Manager>(); }
Canvas_Gameplay* canvas() { return Managers::Optional<Canvas_Gameplay>(); }
void init_time_break() {
    if (Time_Break_Manager* t = time_break()) t->Init_Time_Break();
}

// A delayed call on the unscaled clock that dies with its owner.
void after(const engine::Object& owner, float seconds, std::function<void()> fn) {
    engine::Scheduler::current()->delayed_call(seconds, std::move(fn), true).set_owner(owner);
}
}  // namespace

// ---- race ----

void Game_Controller::awake() {
    // The base class goes first because Is_Instance depends on its result; a duplicate must not
    // install itself as the listener.
    Singleton::awake();
    if (Is_Instance()) Race_Listener::Install(this);
}

void Game_Controller::on_destroy() {
    // Taken out before the base class lets go of the instance, the reverse of the order in awake.
    Race_Listener::Uninstall(this);
    Singleton::on_destroy();
}

void Game_Controller::start() { Init_Race(); }

// ---- what goes up ----

void Game_Controller::On_Runner_Died(Character_Controller&, Type_Effect type_Effect, glm::vec3 effect_Pos) {
    Play_Effect(type_Effect, effect_Pos);
}

// After a death the flag is true and a few AI runners come back with a delay; otherwise every AI
// runner restarts at once.
void Game_Controller::On_Player_Restarted(bool is_From_Player) { On_Restart_All_AI(is_From_Player); }

void Game_Controller::On_Player_Steering(bool is_Steering) { Set_Active_Fake_UI_Control(!is_Steering); }

void Game_Controller::On_Level_Changed(int, glm::vec3 effect_Pos) {
    // The death count belongs to one level, so the cycle of skip offers starts over with each new
    // one.
    Reset_Count_Player_Die_In_Level();
    if (Canvas_Gameplay* c = canvas()) c->Update_UI_Progress();
    Play_Effect(Type_Effect::Check_Point, effect_Pos);
}

void Game_Controller::On_World_Finished() { Set_Is_End_Map(); }

void Game_Controller::On_World_Loaded() {
    if (Canvas_Gameplay* c = canvas()) c->Update_UI_Progress();
    Trace_Course();
}

void Game_Controller::Init_Race() {
    engine::Log::info("=====> Init_Race");
    // Must come first: the checkpoint manager used below is found through the loaded map.
    if (Map_Manager* maps = Managers::Required<Map_Manager>("the race has no world")) maps->On_Restart();
    Reset_Count_Player_Die_In_Level();
    init_time_break();
    if (Check_Point_Manager* cp = check_points()) cp->Init_Data();
    On_Restart();
    Set_Active_AI(false);
    // On_Restart ends by switching the joystick on, so this has to follow it to leave the controls
    // off until play starts.
    Set_Active_Joystick(false);
    if (Time_Break_Manager* t = time_break()) t->Pause_Time_Break();
}

void Game_Controller::On_Restart() {
    m_Delta_Skin = engine::Random::range(0, 9);
    // The joystick is off while the runner is being restarted and comes back on afterwards.
    Set_Active_Joystick(false);
    Set_Active_Fake_UI_Control(true);
    engine::Trace::event("race_restart", {{"delta_skin", m_Delta_Skin}});
    if (m_Player) m_Player->On_Restart(false);
    Set_Active_Joystick(true);
    if (Canvas_Gameplay* c = canvas()) c->Set_Active_Btn_Skip_Level(true);
}

void Game_Controller::On_Start_Play_Game() {
    engine::Trace::event("start_play");
    SoundController::Play_Musics(Type_Sound::Music_Race);
    Set_Active_AI(true);
    Set_Active_Joystick(true);
    Set_Active_Keys(true);
    // Starts the break timing anew, as Init_Race and Go_Home leave it paused.
    init_time_break();
}

void Game_Controller::Go_Home() {
    engine::Trace::event("go_home");
    SoundController::Play_Musics(Type_Sound::Music);
    if (Canvas_Gameplay* c = canvas()) {
        c->Close_UI_Gameplay();
        c->Open_UI_Home();
    }
    Set_Active_AI(false);
    if (m_Obj_Joystick) m_Obj_Joystick->set_active(false);
    On_Restart();
    // Follows the restart, so the breaks stay paused while the home screen is open.
    if (Time_Break_Manager* t = time_break()) t->Pause_Time_Break();
    engine::Ref<Game_Controller> self(this);
    // On_Restart has just shown the fake joystick; it is hidden again 0.125 s later, on the
    // unscaled clock.
    after(*this, 0.125f, [self] {
        if (self && self->m_Fake_UI_Joystick) self->m_Fake_UI_Joystick->set_active(false);
    });
}

// Changes nothing at once: it only schedules a full On_Restart 3 s ahead on the unscaled clock.
void Game_Controller::Set_Is_Die() {
    engine::Ref<Game_Controller> self(this);
    after(*this, 3.0f, [self] {
        if (self) self->On_Restart();
    });
}

void Game_Controller::On_Restart_All_AI(bool is_From_Player) {
    if (!is_From_Player) {
        for (auto& ai : m_All_AIs)
            if (Character_Controller* r = runner_of(ai)) r->On_Restart(true);
        return;
    }
    // Empty references are already dropped from this list, so its entries can be used below
    // without a null test.
    std::vector<AI_Controller*> all = Get_All_AI();
    // Also protects the shuffle: size() - 1 on an empty list would wrap round to a huge unsigned
    // index.
    if (all.empty()) return;
    // At most two come back, and no more than there are AI runners; the shuffle then makes the
    // first n entries a random pick.
    const int n = std::min(engine::Random::range(1, 2), static_cast<int>(all.size()));
    // Shuffled with the run's random source so that a seed reproduces who comes back.
    for (std::size_t i = all.size() - 1; i > 0; --i)
        std::swap(all[i], all[static_cast<std::size_t>(engine::Random::range(0, static_cast<int>(i)))]);
    for (int k = 1; k <= n; ++k) {
        Character_Controller* r = all[static_cast<std::size_t>(k - 1)]->Get_Character_Controller();
        if (!r) continue;
        // The delays are staggered: 1.5 s for the first runner and 3 s for the second.
        r->On_Restart_By_Player_By_Delay(1.5f * static_cast<float>(k));
        engine::Trace::event("ai_comeback", {{"runner", r->game_object().name()}, {"delay", 1.5 * k}});
    }
}

void Game_Controller::Set_Active_AI(bool is_Active) {
    for (auto& ai : m_All_AIs) {
        if (!ai) continue;
        ai->game_object().set_active(is_Active);
        // Called after the object has been activated, and not when it is being switched off.
        if (is_Active) ai->Set_Is_New_Game_Play();
    }
}

void Game_Controller::Set_Active_Fake_UI_Control(bool is_Active) {
    engine::Log::info("====> Set_Active_Fake_UI_Control = ", is_Active ? "True" : "False");
    if (m_Fake_UI_Joystick) m_Fake_UI_Joystick->set_active(is_Active);
}

// The keys and the gamepad steer the player's runner in the race only: behind the home screen they
// would walk it off the course, its deaths counted and the skip offer opened over the menu.
void Game_Controller::Set_Active_Keys(bool is_Active) {
    if (Player_Input_Manager* keys = m_Player ? m_Player->m_Player_Input_Manager.get() : nullptr) keys->Set_Steering(is_Active);
}

void Game_Controller::Set_Active_Joystick(bool is_Active) {
    if (m_Obj_Joystick) m_Obj_Joystick->set_active(is_Active);
    if (m_Joystick_Control) m_Joystick_Control->set_enabled(is_Active);
}


// ---- deaths ----

void Game_Controller::On_Player_Die_Follow_Up() {
    // Counted before the choice below, so the first death in a level is number 1.
    Increase_Count_Player_Die_In_Level();
    const int count = m_Count_Player_Die_In_Level;
    const bool ad_free = RootManager::Is_Ad_Free_Build();
    engine::Trace::event("player_death", {{"count_in_level", count}, {"ad_free", ad_free}});
    engine::Ref<Game_Controller> self(this);
    // Shared by the dialog and the interstitial path, so both bring the player back under the same
    // checks.
    auto restart_player = [self] {
        if (!self) return;
        // Going home may have brought the player back before a late answer: nothing to do then.
        if (self->m_Player && !self->m_Player->Get_Is_Died()) return;
        // The break timing restarts together with the player, so time spent in the dialog or the
        // advertisement does not count towards it.
        init_time_break();
        if (self->m_Player) self->m_Player->On_Restart(true);
    };

    UI_Skip_Level* dialog = canvas() ? canvas()->Get_UI_Skip_Level() : nullptr;
    // Deaths 4, 8, 12 and so on in one level open the skip dialog; 1, 2, 3 and 5 go to the
    // interstitial path. An ad-free build takes the second path for every death.
    if (!ad_free && count > 0 && count % 4 == 0) {
        if (dialog) {
            engine::Trace::event("death_skip_dialog", {{"count_in_level", count}});
            // The player returns 0.25 s after the dialog calls back, not when it opens.
            dialog->Open_UI([self, restart_player] {
                if (self) after(*self, 0.25f, restart_player);
            });
            // Leaves before the saved total is increased and the interstitial requested, so a
            // death answered by the dialog does neither.
            return;
        }
        // Without the dialog nothing would ever bring the player back: fall through to the
        // interstitial path instead.
        engine::Log::error("Game_Controller: no skip-level dialog in the scene; showing an interstitial instead");
    }
    DataSaved::Increase_Total_Level_And_Die();
    engine::Trace::event("death_interstitial", {{"count_in_level", count}});
    // The reported bool is ignored: the player comes back whichever result is given.
    Ads_Controller::Show_Intertital_V2([restart_player](bool) { restart_player(); });
}

// ---- levels ----

void Game_Controller::Skip_Level() {
    engine::Log::info("=====> Skip Level");
    engine::Trace::event("skip_request", {{"locked", m_Is_Lock_Skip_Level}});
    // A second request within 2 s of a level change is dropped, so a double press does not skip
    // two levels.
    if (m_Is_Lock_Skip_Level) return;
    engine::Log::info("=====> Skip Level 2");
    Lock_And_Change_Level(&Check_Point_Manager::Increase_Check_Point);
}

void Game_Controller::Next_Level() {
    init_time_break();
    // If the lock is held this changes no level, yet the runner is still restarted below.
    Skip_Level();
    Restart_Player_After(0.25f);
}

void Game_Controller::Previous_Level() {
    init_time_break();
    // Does not test the lock but takes it, which holds back Skip_Level for the next 2 s.
    Lock_And_Change_Level(&Check_Point_Manager::Decrease_Check_Point);
    Restart_Player_After(0.25f);
}

void Game_Controller::Lock_And_Change_Level(void (Check_Point_Manager::*change)()) {
    m_Is_Lock_Skip_Level = true;
    engine::Ref<Game_Controller> self(this);
    // Released by the unscaled clock, so the lock also ends while game time stands still.
    after(*this, 2.0f, [self] {
        if (self) self->m_Is_Lock_Skip_Level = false;
    });
    if (Check_Point_Manager* cp = check_points()) {
        (cp->*change)();
        // The change itself does not touch the gates. After a skip from level 2 to 3 this disarms
        // gate 3, so running through it does not raise the level again.
        cp->Init_Data();
    }
}

void Game_Controller::Restart_Player_After(float seconds) {
    engine::Ref<Game_Controller> self(this);
    // Restarts the player's runner alone, without the joystick and canvas steps of On_Restart.
    after(*this, seconds, [self] {
        if (self && self->m_Player) self->m_Player->On_Restart(false);
    });
}

// ---- end of world ----

void Game_Controller::Set_Is_End_Map() {
    engine::Log::info("=====> Set_Is_End_Map");
    // Stopped here and started again once the next world is ready, so that no break falls into the
    // passage.
    if (Time_Break_Manager* t = time_break()) t->Stop_Time_Break();
    if (Stage_End_Controller* end = stage_end()) {
        end->Set_Is_End_Map();
        end->Open_Potal();
    }
    engine::Ref<Game_Controller> self(this);
    // First step of the passage: 4 s of waiting, 2 s of portal animation and 1 s of loading, about
    // 7 s in all at normal game speed.
    after(*this, 4.0f, [self] {
        if (self) self->Play_Anim_Change_Map();
    });
    if (Canvas_Gameplay* c = canvas()) c->Set_Active_Btn_Skip_Level(false);
    Firebase_Event::Log_Event_Win_Total();
    engine::Trace::event("world_finished", {{"world", static_cast<int>(DataSaved::Get_Curr_Type_Map())}});
}

void Game_Controller::Play_Anim_Change_Map() {
    engine::Log::info("=====> Play_Anim_Change_Map");
    engine::Trace::event("portal_animation");
    if (Canvas_Gameplay* c = canvas()) c->Close_UI_Gameplay();
    Set_Active_Joystick(false);
    m_Is_Play_Anim_Change_Map = true;
    // The character controllers are switched off before the tweens below take over the positions;
    // On_Load_New_Map_Complete switches them back on.
    if (m_Player) m_Player->Set_Active_CharacterController(false);
    for (auto& ai : m_All_AIs)
        if (Character_Controller* r = runner_of(ai)) r->Set_Active_CharacterController(false);
    // Everyone cheers on the way into the portal; the next world's start stands them again.
    Play_Runners_Animation(Animations::Name_Anim_Win);
    if (auto* cam = Managers::Required<Camera_Controller>("the camera stays where it is")) cam->Do_Move_Cam(m_Pos_Cam_End_Map);

    Stage_End_Controller* end = stage_end();
    // Without a stage end the player's own position is the target, and without a player the
    // origin, so the sequence can still run.
    const glm::vec3 portal = end ? end->Get_Pos_Postal() : (m_Player ? m_Player->transform().position() : glm::vec3(0.0f));
    constexpr float kDuration = 2.0f;
    engine::Ref<Game_Controller> self(this);
    auto load_next = [self] {
        if (self) self->Load_New_Map();
    };

    engine::Transform* model = m_Player ? m_Player->Get_Trans_Model() : nullptr;
    // The root aims 2 units below the portal: a portal at (0, 5, 100) gives (0, 3, 100). The
    // model's local height has its own tween below.
    if (m_Player) engine::tweens::move(m_Player->transform(), portal - glm::vec3(0.0f, 2.0f, 0.0f), kDuration).set_ease(engine::Ease::Linear);
    if (model) {
        // Only this tween carries the completion call, so the next world is loaded once however
        // many runners are being moved.
        engine::tweens::scale(*model, glm::vec3(0.0f), kDuration).set_ease(engine::Ease::Linear).on_complete(load_next);
        engine::tweens::move_local_y(*model, 2.0f, kDuration).set_ease(engine::Ease::Linear);
    } else {
        // No model to shrink: the next world still comes when the animation would have ended.
        engine::Scheduler::current()->delayed_call(kDuration, load_next).set_owner(*this);
    }
    // The AI runners are moved alongside for show; nothing waits for their tweens.
    for (auto& ai : m_All_AIs) {
        Character_Controller* r = runner_of(ai);
        if (!r) continue;
        engine::tweens::move(r->transform(), portal, kDuration).set_ease(engine::Ease::Linear);
        if (engine::Transform* m = r->Get_Trans_Model())
            engine::tweens::scale(*m, glm::vec3(0.0f), kDuration).set_ease(engine::Ease::Linear);
    }
}

void Game_Controller::Load_New_Map() {
    engine::Log::info("=====> Load_New_Map");
    if (auto* overlays = Managers::Required<Global_Canvas_Manager>("no loading screen between worlds"))
        overlays->Open_UI_Loading_InGame();
    // Comes before the map restart and the lookup below, so that the level reset is written to the
    // new world and not to the finished one.
    DataSaved::Increase_Type_Map();
    if (Map_Manager* maps = Managers::Required<Map_Manager>("the race has no world")) maps->On_Restart();
    const Type_Map world = DataSaved::Get_Curr_Type_Map();
    // -1 means no gate reached: Init_Data reads it a second later and arms all gates of the new
    // world.
    DataSaved::Set_Current_Level(world, -1);
    engine::Trace::event("world_change", {{"world", static_cast<int>(world)}});
    engine::Ref<Game_Controller> self(this);
    // Gives the loading screen 1 s on the unscaled clock before the runners and controls return.
    after(*this, 1.0f, [self] {
        if (self) self->On_Load_New_Map_Complete();
    });
}

void Game_Controller::Play_Runners_Animation(const std::string& state) {
    if (m_Player) Animations::Play_Animation(m_Player->m_Animator.get(), state);
    for (auto& ai : m_All_AIs)
        if (Character_Controller* r = runner_of(ai)) Animations::Play_Animation(r->m_Animator.get(), state);
}

void Game_Controller::On_Load_New_Map_Complete() {
    // Has to run before the player's restart: it replaces the old world's level in the manager,
    // and with level -1 the spawn position is m_Pos_Start.
    if (Check_Point_Manager* cp = check_points()) cp->Init_Data();
    Play_Runners_Animation(Animations::Idle);
    if (m_Player) m_Player->On_Restart(false);
    if (Canvas_Gameplay* c = canvas()) c->Open_UI_Gameplay();
    Set_Active_Joystick(true);
    // Switched on after the restart has been requested, undoing what Play_Anim_Change_Map switched
    // off.
    if (m_Player) m_Player->Set_Active_CharacterController(true);
    for (auto& ai : m_All_AIs)
        if (Character_Controller* r = runner_of(ai)) r->Set_Active_CharacterController(true);
    // Only the height counts, so this brings the camera from its end-of-world height back to 5
    // over 0.5 s.
    if (auto* cam = Managers::Required<Camera_Controller>("the camera stays where it is")) cam->Do_Move_Cam(glm::vec3(0.0f, 5.0f, -10.0f));
    m_Is_Play_Anim_Change_Map = false;
    init_time_break();
    if (Canvas_Gameplay* c = canvas()) c->Set_Active_Btn_Skip_Level(true);
    engine::Trace::event("world_ready", {{"world", static_cast<int>(DataSaved::Get_Curr_Type_Map())}});
}

void Game_Controller::Trace_Course() {
    nlohmann::json gates = nlohmann::json::array();
    if (Check_Point_Manager* cp = check_points()) gates = cp->Get_Gates_Z();
    // Stays null in the trace when the map has no stage end; the gate list is then independent of
    // it and is empty without a checkpoint manager.
    nlohmann::json portal = nullptr;
    if (Stage_End_Controller* end = stage_end()) {
        const glm::vec3 p = end->Get_Pos_Postal();
        portal = {p.x, p.y, p.z};
    }
    engine::Trace::event("course", {{"world", static_cast<int>(DataSaved::Get_Curr_Type_Map())},
                                    {"checkpoints_z", gates},
                                    {"portal", portal}});
}

// ---- queries ----

std::vector<AI_Controller*> Game_Controller::Get_All_AI() const {
    // Destroyed or unset entries are left out, so positions here need not match those in
    // m_All_AIs.
    std::vector<AI_Controller*> out;
    out.reserve(m_All_AIs.size());
    for (auto& ai : m_All_AIs)
        if (ai) out.push_back(ai.get());
    return out;
}

std::vector<AI_Controller*> Game_Controller::Get_AI_Check_Happy() const {
    std::vector<AI_Controller*> out;
    if (!m_Player) return out;
    const float player_z = m_Player->transform().position().z;
    for (auto& ai : m_All_AIs) {
        // Ahead means a strictly larger z: with the player at 10, a living runner at 12 is listed
        // and one at 10 is not.
        Character_Controller* r = runner_of(ai);
        if (r && !r->Get_Is_Died() && r->transform().position().z > player_z) out.push_back(ai.get());
    }
    return out;
}

bool Game_Controller::Check_Pass_Player(float pos_Z) const {
    // False without a player, and also when both stand at the same z.
    return m_Player && m_Player->transform().position().z < pos_Z;
}

void Game_Controller::Play_Effect(Type_Effect type_Effect, glm::vec3 pos) {
    Data_Manager* data = Managers::Required<Data_Manager>("no effects are shown");
    const engine::Template* effect = data ? data->Get_Effect(type_Effect) : nullptr;
    // A missing data manager or effect template means that nothing is shown; the caller is not
    // told.
    if (!effect) return;
    // Created without a parent, so the effect stays where it was placed when the runner or gate
    // that caused it moves or disappears.
    engine::GameObject& copy = scene().instantiate(*effect, nullptr, pos);
    copy.transform().set_position(pos);
}

void Game_Controller::Register_Type(engine::ComponentRegistry& registry) {
    registry.add<Game_Controller>("Game_Controller")
        .field("m_Player", &Game_Controller::m_Player)
        .field("m_All_AIs", &Game_Controller::m_All_AIs)
        .field("m_Cam_Emoji", &Game_Controller::m_Cam_Emoji)
        .field("m_Pos_Cam_End_Map", &Game_Controller::m_Pos_Cam_End_Map)
        .field("m_Joystick_Control", &Game_Controller::m_Joystick_Control)
        .field("m_Obj_Joystick", &Game_Controller::m_Obj_Joystick)
        .field("m_Fake_UI_Joystick", &Game_Controller::m_Fake_UI_Joystick);
}
