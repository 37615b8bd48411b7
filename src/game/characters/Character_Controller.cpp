/*
 * Runs the body of a runner, player or AI, through steering, jumps, platforms, death, restart and
 * skin. Requests are stored first: On_Move and Jump write to the role's input component,
 * Set_New_Parent notes a platform. Loop_Update then acts on them: ground test, jump and gravity,
 * then the fall check, steering and the AI's own step. Whether the mover is enabled is shared
 * state; standing still on a platform, Set_Stop_Move and a restart switch it off, and gravity does
 * not build up meanwhile. Die leads to On_Restart, by timer for an AI and on request for the
 * player.
 */
#include "game/characters/Character_Controller.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Check.h"
#include "engine/core/Log.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Trace.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Animator.h"
#include "engine/render/Runner_Model.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "game/ai/AI_Controller.h"
#include "game/audio/SoundController.h"
#include "game/characters/Character_Animation.h"
#include "game/characters/Model_Character.h"
#include "game/characters/Player_Controller.h"
#include "game/characters/Player_Input_Manager.h"
#include "game/foundation/Data_Manager.h"
#include "game/foundation/Managers.h"
#include "game/foundation/MyExtensions.h"
#include "game/foundation/Race_Listener.h"
#include "game/foundation/Type_Effect.h"
#include "game/foundation/Type_Skin_Character.h"
#include "game/game_flow/Check_Point_Manager.h"
#include "game/game_flow/Game_Controller.h"
#include "game/game_flow/Map_Controller.h"
#include "game/game_flow/Map_Manager.h"
#include "game/level/Collision_Change_Parent.h"
#include "game/services/Firebase_Event.h"


namespace {
// Seconds an AI stays dead before it restarts itself.
constexpr float kAIRestartDelay = 0.5f;
// Seconds from the player's death to the listener's follow-up call; this timer does not restart
// the player.
constexpr float kPlayerFollowUpDelay = 1.0f;

const char* Bool_Text(bool b) { return b ? "True" : "False"; }

nlohmann::json Vec3_Json(glm::vec3 v) { return nlohmann::json::array({v.x, v.y, v.z}); }

// Normalised linear interpolation along the shorter arc.
glm::quat Nlerp(glm::quat a, glm::quat b, float t) {
    // A quaternion and its negative are the same rotation, so flipping one picks the shorter way
    // round. The blend of two unit quaternions is shorter than 1, hence the normalising.
    if (glm::dot(a, b) < 0.0f) b = -b;
    return glm::normalize(a * (1.0f - t) + b * t);
}

// The callbacks passed in here may capture a bare this, so the call is tied to its owner. Callers
// that must be able to cancel it keep the returned tween.
engine::Tween Delayed_Unscaled(const engine::Object& owner, float delay, std::function<void()> fn) {
    auto t = engine::Engine::current().scheduler().delayed_call(delay, std::move(fn), true);
    t.set_owner(owner);
    return t;
}
}  // namespace

// The ground query takes a bit mask, not a layer index: layer 3 becomes 8.
Character_Controller::Character_Controller() { m_Layer_Ground = 1u << engine::Layers::ensure("Ground"); }

// ---- input and steering ----------------------------------------------------------------------

glm::vec2 Character_Controller::Get_On_Move() const {
    // The role decides where the input lives, and Set_On_Move writes to the same place. A missing
    // input component reads as no steering.
    if (Get_Is_Player()) {
        if (auto* input = m_Player_Input_Manager.get()) return input->m_Move;
        return glm::vec2(0.0f);
    }
    if (auto* ai = m_AI_Controller.get()) return ai->m_Move;
    return glm::vec2(0.0f);
}

void Character_Controller::Set_On_Move(glm::vec2 move) {
    if (Get_Is_Player()) {
        if (auto* input = m_Player_Input_Manager.get()) input->m_Move = move;
    } else if (auto* ai = m_AI_Controller.get()) {
        ai->m_Move = move;
    }
}

// A request stays set until a grounded step uses it or Jump is called in the air.
bool Character_Controller::Get_Is_Jump() const {
    if (Get_Is_Player()) {
        auto* input = m_Player_Input_Manager.get();
        return input && input->m_Is_Jump;
    }
    auto* ai = m_AI_Controller.get();
    return ai && ai->m_Is_Jump;
}

void Character_Controller::Set_Is_Jump(bool is_Jump) {
    if (Get_Is_Player()) {
        if (auto* input = m_Player_Input_Manager.get()) input->m_Is_Jump = is_Jump;
    } else if (auto* ai = m_AI_Controller.get()) {
        ai->m_Is_Jump = is_Jump;
    }
}

void Character_Controller::On_Move_Start() {
    if (Get_Is_Player()) Race_Listener::Current().On_Player_Steering(true);
    // Standing still on a platform switches the mover off, so steering has to bring it back.
    // m_Is_Joystick then keeps the platform branch of Jump_And_Gravity from switching it off
    // again.
    if (!Get_Is_Active_CharacterController()) Set_Active_CharacterController(true);
    m_Is_Joystick = true;
    if (Get_Is_Player()) {
        if (!m_Player_Controller) m_Player_Controller = game_object().get_component<Player_Controller>();
        if (m_Player_Controller) m_Player_Controller->On_Mouse_Down();
    }
}

void Character_Controller::On_Move(glm::vec2 move) {
    // A dead runner takes no new direction, while On_Move_End still clears the old one.
    if (m_Is_Died) return;
    Set_On_Move(move);
}

void Character_Controller::On_Move_End() {
    if (Get_Is_Player()) Race_Listener::Current().On_Player_Steering(false);
    m_Is_Joystick = false;
    Set_On_Move(glm::vec2(0.0f));
}

void Character_Controller::Jump() {
    // This is the result of the last ground test, not a fresh one. The request itself is carried
    // out by the next Jump_And_Gravity.
    if (!m_Is_Grounded) {
        // A press of the jump button in the air is not remembered.
        Set_Is_Jump(false);
        m_Is_Jump_Sound_Played = false;
        return;
    }
    Set_Is_Jump(true);
    if (Get_Is_Player()) {
        SoundController::Play_Sounds(Type_Sound::Jump);
        // Tells Jump_And_Gravity that the sound was played at the press, so that it does not play
        // it a second time.
        m_Is_Jump_Sound_Played = true;
    }
    Set_Parent(nullptr);
}

// Stops the runner in two ways: Movement_Step reads zero steering, and the disabled mover also
// ends falling. The platform branches check m_Is_Stop_Move before they enable the mover again.
void Character_Controller::Set_Stop_Move(bool is_Stop_Move) {
    m_Is_Stop_Move = is_Stop_Move;
    if (auto* mover = characterController.get()) mover->set_enabled(!is_Stop_Move);
    engine::Log::info("====> Set_Stop_Move = ", Bool_Text(is_Stop_Move));
}

void Character_Controller::Set_Active_CharacterController(bool is_Active) {
    if (auto* mover = characterController.get()) mover->set_enabled(is_Active);
    engine::Log::info("====> Set_Active_CharacterController = ", Bool_Text(is_Active));
}

bool Character_Controller::Get_Is_Active_CharacterController() const {
    // A hidden runner's mover is out of the world and moves nothing, like a switched-off one.
    auto* mover = characterController.get();
    return mover && mover->is_active_and_enabled();
}

// ---- platforms -------------------------------------------------------------------------------

void Character_Controller::Set_New_Parent(Collision_Change_Parent* trigger, engine::Transform* new_Parent) {
    // Only notes the platform; the parenting happens on landing or in a grounded step. A null
    // parent means there is no platform to ride.
    m_Collision_Change_Parent = trigger;
    m_New_Parent = new_Parent;
}

int Character_Controller::Get_ID_New_Parent() const {
    auto* p = m_New_Parent.get();
    return p ? p->instance_id() : -1;
}

void Character_Controller::Set_Parent(engine::Transform* parent) {
    if (transform().parent() == parent) return;
    transform().set_parent(parent, true);
}

// ---- per-frame step --------------------------------------------------------------------------

void Character_Controller::start() {
    // The role sets the radius, replacing whatever value the field held before.
    m_Radius_Check_Ground = Get_Is_Player() ? 0.2f : 0.1f;
    // Taken before the runner has moved; Get_Pos_Spawn falls back on it when no check point can be
    // had.
    m_Pos_Start = transform().position();
    if (!characterController) characterController = game_object().get_component<engine::CharacterMover>();
    Update_New_Skin();
}

void Character_Controller::Loop_Update() {
    // While the map change animation plays, the runner neither falls nor steers, and its AI does
    // not think.
    if (Game_Controller::Instance && Game_Controller::Instance->m_Is_Play_Anim_Change_Map) return;
    try {
        Movement_Step();
    } catch (...) {
        // One broken runner never stops the frame; it tries again next frame. Said once per run.
        if (engine::Engine::current().first_time("runner step failed " + game_object().name()))
            engine::Log::error("Character_Controller: the step of '" + game_object().name() +
                               "' failed: " + engine::current_exception_text() + " (said once)");
    }
}

void Character_Controller::Loop_Late_Update() {
    // Traced in the late pass, so the position includes this frame's movement.
    if (!engine::Trace::positions_due() || !game_object().active_in_hierarchy()) return;
    engine::Trace::event("pos", {{"runner", game_object().name()},
                                 {"player", Get_Is_Player()},
                                 {"p", Vec3_Json(transform().position())},
                                 {"dead", m_Is_Died}});
}

void Character_Controller::Movement_Step() {
    // This runs for a dead runner too, so the ground state stays current and gravity goes on
    // working until the restart.
    Jump_And_Gravity();
    if (m_Is_Died) return;
    if (transform().position().y < kDeathHeight) {
        Set_Is_Died(true);
        if (m_Is_Died) return;
    }
    m_Tmp_Move = m_Is_Stop_Move ? glm::vec2(0.0f) : Get_On_Move();
    target_Dir = glm::vec3(m_Tmp_Move.x, 0.0f, m_Tmp_Move.y);
    Set_Anim_Float("speed", glm::length(m_Tmp_Move));

    const float dt = engine::Time::delta_time();
    // Near-zero input has no usable direction; skipping the turn keeps the runner facing the way
    // it last ran.
    if (glm::dot(m_Tmp_Move, m_Tmp_Move) >= 1e-10f) {
        const float yaw = engine::Math::atan2(target_Dir.x, target_Dir.z);
        target_Rotate = engine::Math::angle_axis(yaw, glm::vec3(0.0f, 1.0f, 0.0f));
        // The share of the turn made in this frame. With a rotation speed of 10, a frame of 0.02 s
        // turns a fifth of the way; a hitch of 0.2 s would give 2, and the clamp makes it land on
        // the target instead of swinging past.
        const float t = std::clamp(m_Speed_Rotation * dt, 0.0f, 1.0f);
        transform().set_rotation(Nlerp(transform().rotation(), target_Rotate, t));
    }
    // The horizontal half of the frame's movement; Jump_And_Gravity has already made the vertical
    // one.
    if (Get_Is_Active_CharacterController()) characterController->move(target_Dir * m_Speed_Move * dt);

    if (!Get_Is_Player()) {
        // The AI thinks last, so whatever it writes to m_Move or m_Is_Jump takes effect in the
        // next step.
        if (auto* ai = m_AI_Controller.get()) ai->Loop_Update();
    }
}

bool Character_Controller::Check_Ground() const {
    auto* physics = engine::PhysicsWorld::current();
    // Without a physics world the runner counts as airborne.
    if (!physics) return false;
    const glm::vec3 centre = m_Ground_Check ? m_Ground_Check->position() : transform().position();
    return physics->check_sphere(centre, m_Radius_Check_Ground, m_Layer_Ground);
}

void Character_Controller::Jump_And_Gravity() {
    m_Is_Grounded = Check_Ground();
    // Landing and take-off are handled once, on the frame the state changes.
    if (m_Is_Grounded != m_Tmp_Ground) {
        m_Tmp_Ground = m_Is_Grounded;
        Change_State_Is_Ground();
    }

    if (m_Is_Grounded) {
        if (Get_Is_Jump()) {
            Set_Parent(nullptr);
            // The take-off speed that just reaches m_Jump_Height, from v² = 2gh: a height of 2
            // under a gravity of -9.81 gives the root of 39.24, about 6.26. m_Gravity has to be
            // negative, or the root has no real value.
            m_Velocity.y = std::sqrt(2.0f * m_Jump_Height * -m_Gravity);
            Set_Is_Jump(false);
            // Covers a request that was set without going through Jump, which would otherwise be
            // silent.
            if (Get_Is_Player() && !m_Is_Jump_Sound_Played) SoundController::Play_Sounds(Type_Sound::Jump);
            m_Is_Jump_Sound_Played = false;
            Play_Anim_State("Jump");
            engine::Trace::event("jump", {{"runner", game_object().name()}, {"p", Vec3_Json(transform().position())}});
        } else if (auto* platform = m_New_Parent.get(); platform && Stands_Over(*platform)) {
            // A jump request or a change of platform may have left another parent or none, so the
            // link is checked on each grounded step.
            auto* parent = transform().parent();
            if (!parent || parent->instance_id() != platform->instance_id()) Set_Parent(platform);
            // Standing still on a platform: no mover, the platform's transform carries the runner.
            if (m_Is_Joystick) {
                // Set_Stop_Move outranks steering here: a stopped runner keeps its mover off.
                if (!Get_Is_Active_CharacterController() && !m_Is_Stop_Move) Set_Active_CharacterController(true);
            } else if (Get_Is_Active_CharacterController()) {
                Set_Active_CharacterController(false);
            }
        } else {
            // Beside a platform whose riding trigger it touches, a runner keeps its own footing:
            // carried along from the edge, it would float over the pit with the platform.
            if (transform().parent()) Set_Parent(nullptr);
            // The mover may have been switched off while the runner stood still on the platform;
            // no longer carried, the runner needs it to move and fall by itself.
            if (m_New_Parent && !Get_Is_Active_CharacterController() && !m_Is_Stop_Move) Set_Active_CharacterController(true);
        }
    }

    const float dt = engine::Time::delta_time();
    // Falling is negative, so max limits the fall: with a limit of -20, a speed of -20.3 becomes
    // -20.
    m_Velocity.y = std::max(m_Velocity.y + m_Gravity * dt, kMaxFallSpeed);
    // With the mover off the velocity is cleared; otherwise gravity would add up during a ride or
    // a restart and the runner would shoot down once the mover came back.
    if (Get_Is_Active_CharacterController()) characterController->move(m_Velocity * dt);
    else m_Velocity = glm::vec3(0.0f);
    // target_Dir still holds the previous step's steering here, as Movement_Step sets it after
    // this call. Get_Curr_Speed returns this length for an AI.
    aaaa = glm::length(target_Dir);
}

void Character_Controller::Change_State_Is_Ground() {
    // The AI is told before the parent changes.
    if (auto* ai = m_AI_Controller.get()) ai->Change_State_Is_Ground();
    // On landing this attaches to the noted platform without testing the position; when
    // Stands_Over fails, the rest of Jump_And_Gravity detaches the runner in the same step.
    if (m_Is_Grounded) Set_Parent(m_New_Parent.get());
    else Set_Parent(nullptr);
}

bool Character_Controller::Stands_Over(const engine::Transform& platform) const {
    auto* trigger = platform.game_object().get_component<Collision_Change_Parent>();
    // The trigger's own collider reference comes first, then a collider on the platform's object.
    engine::Collider* volume = trigger ? trigger->m_Collider.get() : nullptr;
    if (!volume && trigger) volume = platform.game_object().get_component<engine::Collider>();
    // Without a volume to test, the riding trigger's word stands.
    if (!volume || !volume->is_active_and_enabled()) return true;
    auto* physics = engine::PhysicsWorld::current();
    if (!physics) return true;
    // The runner's body centre line, just above its feet, inside the volume.
    const auto near = physics->overlap_sphere(transform().position() + glm::vec3(0.0f, 0.5f, 0.0f), 0.05f,
                                              engine::kDefaultQueryMask, engine::QueryTriggers::Collide);
    // The riding volume may itself be a trigger, so the query has to include triggers. For feet at
    // height 2 the tiny sphere sits at 2.5, so touching the volume with the body's side is not
    // enough.
    return std::find(near.begin(), near.end(), volume) != near.end();
}

float Character_Controller::Get_Curr_Speed() const {
    // The two roles use different scales: an AI gives the length of its steering, the player the
    // mover's real speed. Comparing with zero works for both, as Character_Animation does.
    if (!Get_Is_Player()) return aaaa;
    auto* mover = characterController.get();
    return mover ? glm::length(mover->velocity()) : 0.0f;
}

// ---- animator --------------------------------------------------------------------------------

void Character_Controller::Set_Anim_Float(const char* name, float value) {
    // No animator is linked until a skin with a Model_Character has been put on; until then these
    // calls do nothing.
    if (auto* anim = m_Animator.get()) anim->set_float(name, value);
}

void Character_Controller::Play_Anim_State(const char* name) {
    if (auto* anim = m_Animator.get()) anim->play(name);
}

// ---- death and restart -----------------------------------------------------------------------

void Character_Controller::Set_Is_Died(bool is_Died) {
    if (!is_Died) return;  // every caller kills; reviving is On_Restart's job
    Die(Type_Effect::PLayer_Die);
}

void Character_Controller::Set_Is_Died_By_Obstacle(Type_Effect type_Effect) { Die(type_Effect); }

void Character_Controller::Die(Type_Effect type_Effect) {
    // The first death wins: a second obstacle hit, or a fall below the limit while dead, causes no
    // further event, effect or restart.
    if (m_Is_Died) return;
    m_Is_Joystick = false;
    m_Is_Died = true;
    // Hides just the model's object. The runner's own object stays active, so its per-frame step
    // goes on.
    if (auto* model = m_Model.get()) model->game_object().set_active(false);
    const glm::vec3 pos = transform().position();
    engine::Trace::event("death", {{"runner", game_object().name()},
                                   {"player", Get_Is_Player()},
                                   {"p", Vec3_Json(pos)},
                                   {"effect", static_cast<int>(type_Effect)}});
    // The effect point lies one unit above the runner's position. m_Is_Died is already set, so a
    // listener that asks sees a dead runner.
    Race_Listener::Current().On_Runner_Died(*this, type_Effect, pos + glm::vec3(0.0f, 1.0f, 0.0f));
    On_Ready_Die();
}

void Character_Controller::On_Ready_Die() {
    if (!Get_Is_Player()) {
        // For an AI the true value reaches only the trace; the listener call that uses it is made
        // for the player alone.
        Delayed_Unscaled(*this, kAIRestartDelay, [this] { On_Restart(true); });
        return;
    }
    SoundController::Play_Sounds(Type_Sound::Die);
    SoundController::Play_Vibrates();
    Race_Listener::Current().On_Player_Died();
    // The player stays dead until On_Restart_By_Player, On_Restart_By_Player_By_Delay or a new
    // game asks for a restart.
    Delayed_Unscaled(*this, kPlayerFollowUpDelay, [] {
        Race_Listener::Current().On_Player_Die_Follow_Up();
    });
    Firebase_Event::Log_Event_Fail_Total();
}

glm::vec3 Character_Controller::Get_Pos_Spawn() const {
    // The start position serves when there is no map manager, map or check point manager.
    glm::vec3 spawn = m_Pos_Start;
    if (Map_Manager* maps = Managers::Required<Map_Manager>("runners respawn where they started")) {
        if (auto* map = maps->Get_Map_Controller())
            if (auto* points = map->Get_Check_Point_Manager()) spawn = points->Get_Pos_Spawn();
    }
    // AIs are spread out behind the spawn point so that they do not land on the player: from (0,
    // 0, 10) an AI gets an x between -4 and 4 and a z of 8.
    if (!Get_Is_Player()) spawn += glm::vec3(engine::Random::range(-4.0f, 4.0f), 0.0f, -2.0f);
    return spawn;
}

void Character_Controller::On_Restart(bool is_From_Player) {
    // An immediate restart replaces a delayed one, which would otherwise move the runner back a
    // second time.
    m_Tween_Delay_Die.kill();
    m_Is_Died = false;
    m_Is_Stop_Move = false;
    // The platform is forgotten along with the parent link; if it were kept, a grounded step could
    // attach the runner to it again.
    m_New_Parent = nullptr;
    m_Collision_Change_Parent = nullptr;
    Set_Parent(nullptr);
    // The mover is off during the jump to the spawn point and for kRestartDelay after it, so the
    // runner starts from rest.
    Set_Active_CharacterController(false);

    transform().set_position(Get_Pos_Spawn());
    // The runner has no parent by now, so these local values are also its world rotation and
    // scale.
    transform().set_local_euler_angles(glm::vec3(0.0f));
    transform().set_local_scale(glm::vec3(1.0f));
    if (auto* model = m_Model.get()) {
        model->set_local_scale(glm::vec3(1.0f));
        model->set_local_position(glm::vec3(0.0f));
        // Undoes the hiding done in Die. The holder's scale and offset are reset as well, so the
        // skin stands at the runner's feet.
        model->game_object().set_active(true);
    }
    // Called after the move, so an AI that looks at its runner's position finds the spawn point.
    if (auto* ai = m_AI_Controller.get()) ai->On_Restart();
    engine::Trace::event("restart", {{"runner", game_object().name()},
                                     {"player", Get_Is_Player()},
                                     {"from_player", is_From_Player},
                                     {"p", Vec3_Json(transform().position())}});

    Delayed_Unscaled(*this, kRestartDelay, [this, is_From_Player] {
        Set_Active_CharacterController(true);
        // An AI is finished once its mover is back; what follows concerns the player's controls
        // and the race.
        if (!Get_Is_Player()) return;
        if (m_Player_Controller) m_Player_Controller->On_Mouse_Down();
        Race_Listener::Current().On_Player_Restarted(is_From_Player);
    });
}

void Character_Controller::On_Restart_By_Player_By_Delay(float time) {
    // A newer request replaces the pending one, so calls with 3 and then 1 second give one
    // restart, after 1 second.
    m_Tween_Delay_Die.kill();
    m_Tween_Delay_Die = Delayed_Unscaled(*this, time, [this] { On_Restart(false); });
}

void Character_Controller::On_Restart_By_Player() { On_Restart(true); }

void Character_Controller::Set_Is_New_Game_Play() {
    // The skin is rebuilt first; On_Restart then resets and shows the holder it hangs on.
    Update_New_Skin();
    On_Restart(false);
}

// ---- skin ------------------------------------------------------------------------------------

Type_Skin_Character Character_Controller::Get_Type_Skin_Character() const {
    if (Get_Is_Player()) return m_Type_Skin_Character;
    constexpr int kSkins = static_cast<int>(Type_Skin_Character::Total);
    const int delta = Game_Controller::Instance ? Game_Controller::Instance->m_Delta_Skin : 0;
    // The double remainder keeps a negative shift in range: with 10 skins, skin 3 shifted by -5
    // gives -2, which becomes 8.
    const int s = ((static_cast<int>(m_Type_Skin_Character) + delta) % kSkins + kSkins) % kSkins;
    return static_cast<Type_Skin_Character>(s);
}

void Character_Controller::Update_New_Skin() {
    MyExtensions::Destroy_All_Children(m_Model);
    const Type_Skin_Character skin = Get_Type_Skin_Character();
    // The result is stored, so for an AI the next call shifts on from here: with 10 skins and a
    // shift of 2, skin 3 becomes 5 and then 7.
    m_Type_Skin_Character = skin;
    engine::Transform* holder = m_Model.get();
    if (!holder) return;
    // Without a data manager or a template for this skin, the plain figure is built instead.
    const engine::Template* t = Data_Manager::Instance ? Data_Manager::Instance->Get_Skin_Character(skin) : nullptr;
    engine::GameObject& copy = t ? scene().instantiate(*t, holder, glm::vec3(0.0f)) : Build_Fallback_Skin(*holder);
    auto* model = copy.get_component<Model_Character>();
    // Null for a skin without the component, which turns Play_Anim_Emoji into a no-op.
    m_Model_Character = model;
    // A skin without Model_Character is shown, but the runner keeps its animator link.
    if (!model) return;
    model->Set_Data(Get_Is_Player());
    m_Animator = copy.get_component<engine::Animator>();
    // An animator the model already names is kept; otherwise it gets the one on the copy's root.
    if (!model->Get_Animator()) model->Set_Animator(m_Animator.get());
    // The driver has to be given the new animator, since the old skin that held its former one was
    // destroyed above.
    if (auto* driver = m_Character_Animation.get()) driver->Set_Animator(m_Animator.get());
}

// Builds the parts Update_New_Skin looks for, an Animator and a Model_Character on the root, and
// an emoji anchor at a height of 2.35, so a runner in the plain figure needs no special handling
// elsewhere.
engine::GameObject& Character_Controller::Build_Fallback_Skin(engine::Transform& holder) {
    if (engine::Engine::current().first_time("no skin template"))
        engine::Log::error("Character_Controller: no skin template in the catalogue; runners wear the plain figure");
    engine::Scene& s = scene();
    engine::Scene::BuildScope scope(s);
    engine::GameObject& root = s.create("Skin_Fallback", &holder);
    auto& anim = root.add_component<engine::Animator>();
    root.add_component<engine::Runner_Model>();
    engine::GameObject& anchor = s.create("Pos_Emoji", &root.transform());
    anchor.transform().set_local_position(glm::vec3(0.0f, 2.35f, 0.0f));
    auto& model = root.add_component<Model_Character>();
    model.m_Animator = &anim;
    model.m_Pos_Canvas_Emoji = &anchor.transform();
    return root;
}

void Character_Controller::Play_Anim_Emoji(Type_Emotion type_Motion) {
    if (auto* model = m_Model_Character.get()) model->Play_Anim_Emoji(type_Motion);
}

void Character_Controller::Register_Type(engine::ComponentRegistry& registry) {
    // Templates refer to these fields by the quoted names, so a changed string no longer matches
    // what they write.
    registry.add<Character_Controller>("Character_Controller")
        .field("m_Type_Character", &Character_Controller::m_Type_Character)
        .field("m_AI_Controller", &Character_Controller::m_AI_Controller)
        .field("m_Player_Input_Manager", &Character_Controller::m_Player_Input_Manager)
        .field("m_Type_Skin_Character", &Character_Controller::m_Type_Skin_Character)
        .field("m_Character_Animation", &Character_Controller::m_Character_Animation)
        .field("m_Model", &Character_Controller::m_Model)
        .field("characterController", &Character_Controller::characterController)
        .field("m_Ground_Check", &Character_Controller::m_Ground_Check)
        .field("m_Speed_Move", &Character_Controller::m_Speed_Move)
        .field("m_Speed_Rotation", &Character_Controller::m_Speed_Rotation)
        .field("m_Gravity", &Character_Controller::m_Gravity)
        .field("m_Jump_Height", &Character_Controller::m_Jump_Height)
        .field("m_Radius_Check_Ground", &Character_Controller::m_Radius_Check_Ground);
}
