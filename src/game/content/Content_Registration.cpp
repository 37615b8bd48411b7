#include "game/content/Content_Registration.h"

#include <map>
#include <memory>
#include <tuple>

#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Animator.h"
#include "engine/render/CameraRig.h"
#include "engine/render/Environment.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshKind.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Runner_Model.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldLabel.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/scene/template/ComponentRegistry.h"
#include "engine/scene/template/TemplateLibrary.h"
#include "game/ai/AI_Controller.h"
#include "game/ai/Map_Point_AI_Manager.h"
#include "game/ai/Point_AI.h"
#include "game/ai/Type_AI.h"
#include "game/ai/Type_Action_AI.h"
#include "game/characters/Canvas_Emoji.h"
#include "game/characters/Character_Animation.h"
#include "game/characters/Character_Collision.h"
#include "game/characters/Character_Controller.h"
#include "game/characters/Model_Character.h"
#include "game/characters/Player_Controller.h"
#include "game/characters/Player_Input_Manager.h"
#include "game/characters/Type_Character.h"
#include "game/foundation/Type_Effect.h"
#include "game/foundation/Type_Emotion.h"
#include "game/foundation/Type_Skin_Character.h"
#include "game/game_flow/Camera_Controller.h"
#include "game/game_flow/Check_Point_Controller.h"
#include "game/game_flow/Check_Point_Manager.h"
#include "game/game_flow/Collision_Change_Cam.h"
#include "game/game_flow/Detect_Died.h"
#include "game/game_flow/Game_Controller.h"
#include "game/game_flow/Map_Controller.h"
#include "game/game_flow/Map_Manager.h"
#include "game/game_flow/Stage_End_Controller.h"
#include "game/game_flow/Type_Map.h"
#include "game/level/Ball_Controller.h"
#include "game/ui/Canvas_Gameplay.h"
#include "game/ui/Global_Canvas_Manager.h"
#include "game/ui/UI_Race_Place.h"
#include "game/ui/UI_Skip_Level.h"
#include "game/level/Ball_Rolling.h"
#include "game/level/Bridge_AI_Collision.h"
#include "game/level/Bridge_Controller.h"
#include "game/level/Collision_AI_Jump.h"
#include "game/level/Collision_Change_Parent.h"
#include "game/level/Laser_Move_Up_Down.h"
#include "game/level/Laser_Rotate.h"
#include "game/level/Obj_Fader.h"
#include "game/level/Obj_Moving.h"
#include "game/level/Obstacle_Ball.h"
#include "game/level/Obstacle_Controller.h"
#include "game/level/Status_Button.h"
#include "game/level/Tile_Bridge.h"
#include "game/level/Type_OXYZ.h"
#include "game/level/Type_Obstacle.h"


using engine::ComponentRegistry;

namespace {

// Renderers with the same colours share one material, so the renderer can batch them.
std::shared_ptr<engine::Material> shared_material(const glm::vec4& color, const glm::vec4& emission, float gloss) {
    using Key = std::tuple<float, float, float, float, float, float, float, float>;
    static std::map<Key, std::shared_ptr<engine::Material>> cache;
    Key key{color.r, color.g, color.b, color.a, emission.r, emission.g, emission.b, gloss};
    auto& m = cache[key];
    if (!m) {
        m = engine::Material::create("Template material", color);
        if (emission != glm::vec4(0.0f)) m->set_color(engine::Material::kEmission, emission);
        m->set_float("_Glossiness", gloss);
    }
    return m;
}

struct Look {
    glm::vec4 color;
    glm::vec4 emission;
    float gloss;
};

Look look_of(const engine::MeshRenderer& r) {
    const auto& m = r.shared_material();
    if (!m) return {glm::vec4(1.0f), glm::vec4(0.0f), 0.25f};
    return {m->color(), m->get_color(engine::Material::kEmission), m->glossiness()};
}

void register_enums(ComponentRegistry& r) {
    r.add_enum<Type_Map>("Type_Map", {{"Map_1", Type_Map::Map_1}, {"Map_2", Type_Map::Map_2}, {"Map_3", Type_Map::Map_3},
                                      {"Map_4", Type_Map::Map_4}, {"Total", Type_Map::Total}});
    r.add_enum<Type_Character>("Type_Character", {{"Player", Type_Character::Player}, {"AI", Type_Character::AI}});
    r.add_enum<Type_Skin_Character>(
        "Type_Skin_Character",
        {{"Default", Type_Skin_Character::Default}, {"Skin_1", Type_Skin_Character::Skin_1}, {"Skin_2", Type_Skin_Character::Skin_2},
         {"Skin_3", Type_Skin_Character::Skin_3}, {"Skin_4", Type_Skin_Character::Skin_4}, {"Skin_5", Type_Skin_Character::Skin_5},
         {"Skin_6", Type_Skin_Character::Skin_6}, {"Skin_7", Type_Skin_Character::Skin_7}});
    r.add_enum<Type_Effect>("Type_Effect", {{"Car_Collision", Type_Effect::Car_Collision},
                                            {"PLayer_Die", Type_Effect::PLayer_Die},
                                            {"Check_Point", Type_Effect::Check_Point}});
    r.add_enum<Type_Emotion>("Type_Emotion", {{"Happy", Type_Emotion::Happy}, {"Sad", Type_Emotion::Sad}});
    r.add_enum<Type_AI>("Type_AI", {{"Normal", Type_AI::Normal}, {"Stupid", Type_AI::Stupid}, {"Smart", Type_AI::Smart}});
    r.add_enum<Type_Action_AI>("Type_Action_AI",
                               {{"Jump", Type_Action_AI::Jump}, {"Normal", Type_Action_AI::Normal}, {"Stand", Type_Action_AI::Stand}});
    r.add_enum<Status_Button>("Status_Button",
                              {{"Normal", Status_Button::Normal}, {"Select", Status_Button::Select}, {"Lock", Status_Button::Lock}});
    r.add_enum<Type_OXYZ>("Type_OXYZ", {{"X", Type_OXYZ::X}, {"Y", Type_OXYZ::Y}, {"Z", Type_OXYZ::Z}});
    r.add_enum<Type_Obstacle>("Type_Obstacle", {{"None", Type_Obstacle::None}, {"Laser", Type_Obstacle::Laser}});

    using engine::MeshKind;
    r.add_enum<MeshKind>("MeshKind", {{"Box", MeshKind::Box}, {"Sphere", MeshKind::Sphere}, {"Capsule", MeshKind::Capsule},
                                      {"Cylinder", MeshKind::Cylinder}, {"Torus", MeshKind::Torus}, {"Quad", MeshKind::Quad}});
    using PS = engine::ParticleSystem;
    r.add_enum<PS::Shape>("ParticleSystem.Shape", {{"Sphere", PS::Shape::Sphere}, {"Cone", PS::Shape::Cone}, {"Ring", PS::Shape::Ring}});
    r.add_enum<PS::Look>("ParticleSystem.Look", {{"Soft", PS::Look::Soft}, {"Flake", PS::Look::Flake}});
    r.add_enum<PS::StopAction>("ParticleSystem.StopAction", {{"None", PS::StopAction::None},
                                                             {"Disable", PS::StopAction::Disable},
                                                             {"Destroy", PS::StopAction::Destroy}});
    using A = engine::Runner_Model::Accessory;
    r.add_enum<A>("Runner_Model.Accessory", {{"None", A::None}, {"Cap", A::Cap}, {"Crown", A::Crown}, {"Horns", A::Horns},
                                             {"Halo", A::Halo}, {"Antenna", A::Antenna}, {"Bow", A::Bow},
                                             {"Headphones", A::Headphones}, {"Visor", A::Visor}});
}

void register_engine(ComponentRegistry& r) {
    using namespace engine;
    const char* collider = Content_Registration::kColliderTag;
    auto kinematic = [](Collider& c, const bool& on) { c.set_kinematic_marker(on); };

    r.add<BoxCollider>("BoxCollider")
        .tag(collider)
        .field("is_trigger", &BoxCollider::is_trigger)
        .field("center", &BoxCollider::center)
        .field("size", &BoxCollider::size)
        .setter<bool>("kinematic", kinematic);
    r.add<SphereCollider>("SphereCollider")
        .tag(collider)
        .field("is_trigger", &SphereCollider::is_trigger)
        .field("center", &SphereCollider::center)
        .field("radius", &SphereCollider::radius)
        .setter<bool>("kinematic", kinematic);
    r.add<CapsuleCollider>("CapsuleCollider")
        .tag(collider)
        .field("is_trigger", &CapsuleCollider::is_trigger)
        .field("center", &CapsuleCollider::center)
        .field("radius", &CapsuleCollider::radius)
        .field("height", &CapsuleCollider::height)
        .setter<bool>("kinematic", kinematic);
    r.add<CharacterMover>("CharacterMover")
        .tag(collider)
        .field("center", &CharacterMover::center)
        .field("radius", &CharacterMover::radius)
        .field("height", &CharacterMover::height)
        .field("step_offset", &CharacterMover::step_offset)
        .field("slope_limit", &CharacterMover::slope_limit)
        .field("skin_width", &CharacterMover::skin_width);
    r.add<RigidBody>("RigidBody")
        .field("mass", &RigidBody::mass)
        .field("use_gravity", &RigidBody::use_gravity)
        .field("friction", &RigidBody::friction)
        .field("restitution", &RigidBody::restitution)
        .setter<bool>("kinematic", [](RigidBody& b, const bool& on) { b.set_kinematic(on); });

    r.add<MeshRenderer>("MeshRenderer")
        .setter<MeshKind>("mesh", [](MeshRenderer& m, const MeshKind& k) { m.set_mesh(k); })
        .setter<glm::vec4>("color", [](MeshRenderer& m, const glm::vec4& c) {
            Look l = look_of(m);
            m.set_material(shared_material(c, l.emission, l.gloss));
        })
        .setter<glm::vec4>("emission", [](MeshRenderer& m, const glm::vec4& e) {
            Look l = look_of(m);
            m.set_material(shared_material(l.color, e, l.gloss));
        })
        .setter<float>("glossiness", [](MeshRenderer& m, const float& g) {
            Look l = look_of(m);
            m.set_material(shared_material(l.color, l.emission, g));
        })
        .setter<bool>("cast_shadows", [](MeshRenderer& m, const bool& on) { m.set_cast_shadows(on); })
        .setter<bool>("receive_shadows", [](MeshRenderer& m, const bool& on) { m.set_receive_shadows(on); });

    r.add<ParticleSystem>("ParticleSystem")
        .field("duration", &ParticleSystem::duration)
        .field("looping", &ParticleSystem::looping)
        .field("play_on_awake", &ParticleSystem::play_on_awake)
        .field("burst_count", &ParticleSystem::burst_count)
        .field("burst_interval", &ParticleSystem::burst_interval)
        .field("burst_spread", &ParticleSystem::burst_spread)
        .field("rate_over_time", &ParticleSystem::rate_over_time)
        .field("max_particles", &ParticleSystem::max_particles)
        .field("shape", &ParticleSystem::shape)
        .field("shape_radius", &ParticleSystem::shape_radius)
        .field("cone_angle", &ParticleSystem::cone_angle)
        .field("start_lifetime_min", &ParticleSystem::start_lifetime_min)
        .field("start_lifetime_max", &ParticleSystem::start_lifetime_max)
        .field("start_speed_min", &ParticleSystem::start_speed_min)
        .field("start_speed_max", &ParticleSystem::start_speed_max)
        .field("start_size_min", &ParticleSystem::start_size_min)
        .field("start_size_max", &ParticleSystem::start_size_max)
        .field("gravity", &ParticleSystem::gravity)
        .field("drag", &ParticleSystem::drag)
        .field("orbit_speed", &ParticleSystem::orbit_speed)
        .field("spin_max", &ParticleSystem::spin_max)
        .field("palette", &ParticleSystem::palette)
        .field("color_end", &ParticleSystem::color_end)
        .field("end_keeps_hue", &ParticleSystem::end_keeps_hue)
        .field("size_start", &ParticleSystem::size_start)
        .field("size_end", &ParticleSystem::size_end)
        .field("look", &ParticleSystem::look)
        .field("emissive", &ParticleSystem::emissive)
        .field("stop_action", &ParticleSystem::stop_action);

    r.add<Light>("Light")
        .field("color", &Light::color)
        .field("intensity", &Light::intensity)
        .field("shadows", &Light::shadows)
        .field("shadow_distance", &Light::shadow_distance)
        .field("shadow_strength", &Light::shadow_strength);
    r.add<Environment>("Environment")
        .field("sky_top", &Environment::sky_top)
        .field("sky_horizon", &Environment::sky_horizon)
        .field("sky_bottom", &Environment::sky_bottom)
        .field("ambient_sky", &Environment::ambient_sky)
        .field("ambient_ground", &Environment::ambient_ground)
        .field("fog_color", &Environment::fog_color)
        .field("fog_start", &Environment::fog_start)
        .field("fog_end", &Environment::fog_end);
    r.add<CameraRig>("CameraRig")
        .setter<Transform*>("follow", [](CameraRig& c, Transform* const& t) { c.set_follow(t); })
        .setter<Transform*>("look_at", [](CameraRig& c, Transform* const& t) { c.set_look_at(t); })
        .setter<glm::vec3>("follow_offset", [](CameraRig& c, const glm::vec3& o) { c.set_follow_offset(o); })
        .field("look_at_offset", &CameraRig::look_at_offset)
        .field("position_damping", &CameraRig::position_damping)
        .field("rotation_damping", &CameraRig::rotation_damping)
        .field("field_of_view", &CameraRig::field_of_view)
        .field("near_clip", &CameraRig::near_clip)
        .field("far_clip", &CameraRig::far_clip);
    r.add<SpriteRenderer>("SpriteRenderer")
        .field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("size", &SpriteRenderer::size)
        .field("billboard", &SpriteRenderer::billboard);
    r.add<WorldLabel>("WorldLabel")
        .field("text", &WorldLabel::text)
        .field("color", &WorldLabel::color)
        .field("outline", &WorldLabel::outline)
        .field("height", &WorldLabel::height)
        .field("offset", &WorldLabel::offset);
    r.add<Animator>("Animator").field("playback_speed", &Animator::playback_speed);
    r.add<Runner_Model>("Runner_Model")
        .field("body_color", &Runner_Model::body_color)
        .field("belly_color", &Runner_Model::belly_color)
        .field("head_color", &Runner_Model::head_color)
        .field("limb_color", &Runner_Model::limb_color)
        .field("shoe_color", &Runner_Model::shoe_color)
        .field("accessory_color", &Runner_Model::accessory_color)
        .field("accessory", &Runner_Model::accessory)
        .field("height_scale", &Runner_Model::height_scale)
        .field("body_width", &Runner_Model::body_width);
    r.add<AudioSource>("AudioSource")
        .setter<float>("volume", [](AudioSource& s, const float& v) { s.set_volume(v); })
        .setter<bool>("loop", [](AudioSource& s, const bool& on) { s.set_loop(on); })
        .setter<bool>("play_on_enable", [](AudioSource& s, const bool& on) { s.set_play_on_enable(on); });
}

void register_ui(ComponentRegistry& r) {
    namespace ui = engine::ui;
    r.add_enum<ui::Canvas::Match>("Canvas.Match", {{"Expand", ui::Canvas::Match::Expand},
                                                   {"Width", ui::Canvas::Match::Width},
                                                   {"Height", ui::Canvas::Match::Height}});
    r.add_enum<ui::Text::Align>("Text.Align",
                                {{"Left", ui::Text::Align::Left}, {"Center", ui::Text::Align::Center}, {"Right", ui::Text::Align::Right}});
    r.add_enum<ui::Text::VAlign>("Text.VAlign", {{"Top", ui::Text::VAlign::Top},
                                                 {"Middle", ui::Text::VAlign::Middle},
                                                 {"Bottom", ui::Text::VAlign::Bottom}});
    r.add<ui::Canvas>("Canvas")
        .field("reference_resolution", &ui::Canvas::reference_resolution)
        .field("match", &ui::Canvas::match)
        .field("sort_order", &ui::Canvas::sort_order);
    r.add<ui::RectTransform>("RectTransform")
        .field("anchor_min", &ui::RectTransform::anchor_min)
        .field("anchor_max", &ui::RectTransform::anchor_max)
        .field("pivot", &ui::RectTransform::pivot)
        .field("offset_min", &ui::RectTransform::offset_min)
        .field("offset_max", &ui::RectTransform::offset_max);
    r.add<ui::Image>("Image")
        .field("color", &ui::Image::color)
        .field("tint", &ui::Image::tint)
        .field("raycast_target", &ui::Image::raycast_target)
        .field("sprite", &ui::Image::sprite)
        .field("fill_amount", &ui::Image::fill_amount)
        .field("corner_radius", &ui::Image::corner_radius);
    r.add<ui::Text>("Text")
        .field("color", &ui::Text::color)
        .field("tint", &ui::Text::tint)
        .field("raycast_target", &ui::Text::raycast_target)
        .field("text", &ui::Text::text)
        .field("font_size", &ui::Text::font_size)
        .field("align", &ui::Text::align)
        .field("valign", &ui::Text::valign)
        .field("shrink_to_fit", &ui::Text::shrink_to_fit);
    r.add<ui::Button>("Button")
        .field("target_graphic", &ui::Button::target_graphic)
        .field("normal_tint", &ui::Button::normal_tint)
        .field("pressed_tint", &ui::Button::pressed_tint)
        .field("disabled_tint", &ui::Button::disabled_tint);
    r.add<ui::Slider>("Slider")
        .field("fill_rect", &ui::Slider::fill_rect)
        .field("handle_rect", &ui::Slider::handle_rect)
        .field("draggable", &ui::Slider::draggable);
    r.add<ui::Joystick>("Joystick")
        .field("background", &ui::Joystick::background)
        .field("knob", &ui::Joystick::knob)
        .field("radius", &ui::Joystick::radius)
        .field("dead_zone", &ui::Joystick::dead_zone)
        .field("floating", &ui::Joystick::floating);
}

void register_game_flow(ComponentRegistry& r) {
    r.add<Map_Manager>("Map_Manager")
        .field("m_All_Prefap_Maps", &Map_Manager::m_All_Prefap_Maps)
        .field("m_Max_Level_In_Maps", &Map_Manager::m_Max_Level_In_Maps);
    auto map = r.add<Map_Controller>("Map_Controller");
    map.field("m_Check_Point_Manager", &Map_Controller::m_Check_Point_Manager)
        .field("m_Stage_End_Controller", &Map_Controller::m_Stage_End_Controller);
    map.field("m_Map_Point_AI_Manager", &Map_Controller::m_Map_Point_AI_Manager);
    r.add<Check_Point_Manager>("Check_Point_Manager")
        .field("m_All_Check_Point", &Check_Point_Manager::m_All_Check_Point)
        .field("m_Pos_Start", &Check_Point_Manager::m_Pos_Start);
    r.add<Check_Point_Controller>("Check_Point_Controller")
        .field("m_Is_Active_Check_Point", &Check_Point_Controller::m_Is_Active_Check_Point)
        .field("m_Collider", &Check_Point_Controller::m_Collider)
        .field("m_Pos_Spawn", &Check_Point_Controller::m_Pos_Spawn)
        .field("m_Pos_Effect", &Check_Point_Controller::m_Pos_Effect)
        .field("m_Is_End_Map", &Check_Point_Controller::m_Is_End_Map);
    r.add<Detect_Died>("Detect_Died");
    r.add<Collision_Change_Cam>("Collision_Change_Cam")
        .field("m_Offset_Cams", &Collision_Change_Cam::m_Offset_Cams)
        .field("m_Offset_Cam_Exit", &Collision_Change_Cam::m_Offset_Cam_Exit);
    r.add<Stage_End_Controller>("Stage_End_Controller")
        .field("m_All_Effect", &Stage_End_Controller::m_All_Effect)
        .field("m_Effect_Portal", &Stage_End_Controller::m_Effect_Portal);
}

// The scene's managers are built in code today; their design links can come from a template too.
void register_managers(ComponentRegistry& r) {
    r.add<Game_Controller>("Game_Controller")
        .field("m_Player", &Game_Controller::m_Player)
        .field("m_All_AIs", &Game_Controller::m_All_AIs)
        .field("m_Cam_Emoji", &Game_Controller::m_Cam_Emoji)
        .field("m_Pos_Cam_End_Map", &Game_Controller::m_Pos_Cam_End_Map)
        .field("m_Joystick_Control", &Game_Controller::m_Joystick_Control)
        .field("m_Obj_Joystick", &Game_Controller::m_Obj_Joystick)
        .field("m_Fake_UI_Joystick", &Game_Controller::m_Fake_UI_Joystick);
    r.add<Camera_Controller>("Camera_Controller")
        .field("m_VirtualCamera", &Camera_Controller::m_VirtualCamera)
        .field("m_Pos_Cam_Default", &Camera_Controller::m_Pos_Cam_Default);
    r.add<Canvas_Gameplay>("Canvas_Gameplay")
        .field("m_UI_Gameplay", &Canvas_Gameplay::m_UI_Gameplay)
        .field("m_UI_Skip_Level", &Canvas_Gameplay::m_UI_Skip_Level)
        .field("m_UI_Home", &Canvas_Gameplay::m_UI_Home)
        .field("m_UI_Pause", &Canvas_Gameplay::m_UI_Pause)
        .field("m_UI_Setting", &Canvas_Gameplay::m_UI_Setting)
        .field("m_Btn_Skip_Level", &Canvas_Gameplay::m_Btn_Skip_Level)
        .field("m_Label_World", &Canvas_Gameplay::m_Label_World)
        .field("m_Label_Progress", &Canvas_Gameplay::m_Label_Progress)
        .field("m_Slider_Progress", &Canvas_Gameplay::m_Slider_Progress);
    r.add<UI_Skip_Level>("UI_Skip_Level");
    r.add<UI_Race_Place>("UI_Race_Place").field("m_Txt_Place", &UI_Race_Place::m_Txt_Place);
    r.add<Global_Canvas_Manager>("Global_Canvas_Manager")
        .field("m_UI_Loading_Inter", &Global_Canvas_Manager::m_UI_Loading_Inter)
        .field("m_UI_Time_Break", &Global_Canvas_Manager::m_UI_Time_Break)
        .field("m_UI_No_Connection", &Global_Canvas_Manager::m_UI_No_Connection)
        .field("m_UI_Loading_InGame", &Global_Canvas_Manager::m_UI_Loading_InGame)
        .field("m_Duration_Loading_InGame", &Global_Canvas_Manager::m_Duration_Loading_InGame);
}

void register_characters(ComponentRegistry& r) {
    r.add<Character_Collision>("Character_Collision").field("m_Character_Controller", &Character_Collision::m_Character_Controller);
    r.add<Character_Controller>("Character_Controller")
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
    r.add<Player_Input_Manager>("Player_Input_Manager");
    r.add<Player_Controller>("Player_Controller").field("m_Character_Controller", &Player_Controller::m_Character_Controller);
    r.add<Character_Animation>("Character_Animation")
        .field("m_Type_Character", &Character_Animation::m_Type_Character)
        .field("m_Controller", &Character_Animation::m_Controller);
    r.add<Model_Character>("Model_Character")
        .field("m_Is_Player", &Model_Character::m_Is_Player)
        .field("m_Animator", &Model_Character::m_Animator)
        .field("m_Pos_Canvas_Emoji", &Model_Character::m_Pos_Canvas_Emoji);
    r.add<Canvas_Emoji>("Canvas_Emoji")
        .field("m_Motion", &Canvas_Emoji::m_Motion)
        .field("m_Icon", &Canvas_Emoji::m_Icon)
        .field("m_Time_Destroys", &Canvas_Emoji::m_Time_Destroys);
    r.add<AI_Controller>("AI_Controller")
        .field("m_Type_AI", &AI_Controller::m_Type_AI)
        .field("m_Character_Controller", &AI_Controller::m_Character_Controller);
    r.add<Point_AI>("Point_AI")
        .field("m_Type_Action_AI", &Point_AI::m_Type_Action_AI)
        .field("m_Is_Random_Action", &Point_AI::m_Is_Random_Action)
        .field("m_Power_Jump", &Point_AI::m_Power_Jump)
        .field("m_All_Pos_Target", &Point_AI::m_All_Pos_Target)
        .field("m_All_Target_Jump", &Point_AI::m_All_Target_Jump);
    r.add<Map_Point_AI_Manager>("Map_Point_AI_Manager")
        .field("m_All_Point_AI_In_Maps", &Map_Point_AI_Manager::m_All_Point_AI_In_Maps);
}

void register_level(ComponentRegistry& r) {
    r.add<Ball_Controller>("Ball_Controller");
    r.add<Ball_Rolling>("Ball_Rolling")
        .field("m_Pref_Ball", &Ball_Rolling::m_Pref_Ball)
        .field("m_Pos_End", &Ball_Rolling::m_Pos_End)
        .field("m_Time_Delay", &Ball_Rolling::m_Time_Delay)
        .field("m_Speed_Ball", &Ball_Rolling::m_Speed_Ball);
    r.add<Bridge_AI_Collision>("Bridge_AI_Collision").field("bridge_controller", &Bridge_AI_Collision::bridge_controller);
    r.add<Bridge_Controller>("Bridge_Controller")
        .field("m_Map_Bridge", &Bridge_Controller::m_Map_Bridge)
        .field("m_Row_0", &Bridge_Controller::m_Row_0)
        .field("m_Tile_Bridge_Row_0", &Bridge_Controller::m_Tile_Bridge_Row_0);
    r.add<Tile_Bridge>("Tile_Bridge")
        .field("m_Renderer", &Tile_Bridge::m_Renderer)
        .field("m_Rigidbody", &Tile_Bridge::m_Rigidbody)
        .field("m_Tile_Connect_Top", &Tile_Bridge::m_Tile_Connect_Top)
        .field("m_Tile_Connect_Left", &Tile_Bridge::m_Tile_Connect_Left)
        .field("m_Tile_Connect_Right", &Tile_Bridge::m_Tile_Connect_Right)
        .field("m_Marker_Select", &Tile_Bridge::m_Marker_Select)
        .field("m_Marker_Lock", &Tile_Bridge::m_Marker_Lock);
    r.add<Collision_AI_Jump>("Collision_AI_Jump").field("m_Laser_Rotate", &Collision_AI_Jump::m_Laser_Rotate);
    r.add<Collision_Change_Parent>("Collision_Change_Parent")
        .field("m_New_Parent", &Collision_Change_Parent::m_New_Parent)
        .field("m_Type_Action_AI", &Collision_Change_Parent::m_Type_Action_AI)
        .field("m_Is_Skip_Stand", &Collision_Change_Parent::m_Is_Skip_Stand)
        .field("m_Collider", &Collision_Change_Parent::m_Collider);
    r.add<Laser_Move_Up_Down>("Laser_Move_Up_Down")
        .field("m_Index_Pos_Start", &Laser_Move_Up_Down::m_Index_Pos_Start)
        .field("m_Pos_1", &Laser_Move_Up_Down::m_Pos_1)
        .field("m_Pos_2", &Laser_Move_Up_Down::m_Pos_2)
        .field("m_Model_Move", &Laser_Move_Up_Down::m_Model_Move)
        .field("m_Speed", &Laser_Move_Up_Down::m_Speed)
        .field("m_Collision_Change_Parent", &Laser_Move_Up_Down::m_Collision_Change_Parent);
    r.add<Laser_Rotate>("Laser_Rotate")
        .field("m_Model_Move", &Laser_Rotate::m_Model_Move)
        .field("m_Speed", &Laser_Rotate::m_Speed)
        .field("m_Type_Direction", &Laser_Rotate::m_Type_Direction)
        .field("m_Is_Clock", &Laser_Rotate::m_Is_Clock)
        .field("m_Start_Angle", &Laser_Rotate::m_Start_Angle)
        .field("m_Collision_Change_Parent", &Laser_Rotate::m_Collision_Change_Parent)
        .field("m_List_Rotate", &Laser_Rotate::m_List_Rotate);
    r.add<Obj_Fader>("Obj_Fader");
    r.add<Obj_Moving>("Obj_Moving")
        .field("m_Time_Delay", &Obj_Moving::m_Time_Delay)
        .field("m_Pos_Y_Start", &Obj_Moving::m_Pos_Y_Start)
        .field("m_Pos_Y_End", &Obj_Moving::m_Pos_Y_End);
    r.add<Obstacle_Ball>("Obstacle_Ball")
        .field("m_Angle_Init", &Obstacle_Ball::m_Angle_Init)
        .field("m_Angle_Start", &Obstacle_Ball::m_Angle_Start)
        .field("m_Angle_End", &Obstacle_Ball::m_Angle_End)
        .field("m_Speed", &Obstacle_Ball::m_Speed)
        .field("m_Model_Rotate", &Obstacle_Ball::m_Model_Rotate)
        .field("m_Type_Direction", &Obstacle_Ball::m_Type_Direction);
    r.add<Obstacle_Controller>("Obstacle_Controller")
        .field("m_Type_Obstacle", &Obstacle_Controller::m_Type_Obstacle)
        .field("m_Type_Effect", &Obstacle_Controller::m_Type_Effect);
}

}  // namespace

void Content_Registration::Register_All(ComponentRegistry& registry) {
    engine::Layers::ensure("Ground");
    engine::Layers::ensure("Obstacle");
    register_enums(registry);
    register_engine(registry);
    register_ui(registry);
    register_game_flow(registry);
    register_managers(registry);
    register_characters(registry);
    register_level(registry);
}

void Content_Registration::Register_All() { Register_All(ComponentRegistry::global()); }

engine::TemplateLibrary& Content_Registration::Install(const std::string& content_dir) {
    Register_All();
    engine::TemplateLibrary& library = engine::TemplateLibrary::shared(content_dir);
    engine::TemplateLibrary::set_global(&library);
    return library;
}
