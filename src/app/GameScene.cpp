#include "app/GameScene.h"

#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/CameraRig.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/Time_Break_Manager.h"
#include "game/ai/AI_Controller.h"
#include "game/audio/SoundController.h"
#include "game/characters/Character_Animation.h"
#include "game/characters/Character_Collision.h"
#include "game/characters/Character_Controller.h"
#include "game/characters/Player_Controller.h"
#include "game/characters/Player_Input_Manager.h"
#include "game/foundation/Type_Skin_Character.h"
#include "game/foundation/Update_Manager.h"
#include "game/game_flow/Camera_Controller.h"
#include "game/game_flow/Game_Controller.h"
#include "game/game_flow/Map_Manager.h"
#include "game/ui/Canvas_Gameplay.h"
#include "game/ui/Global_Canvas_Manager.h"
#include "game/ui/UI_Race_Place.h"
#include "game/ui/UI_Skip_Level.h"

namespace app {
namespace {
engine::GameObject& child(engine::Scene& s, engine::GameObject& parent, std::string name, bool active = true) {
    engine::GameObject& go = s.create(std::move(name), &parent.transform());
    go.set_active(active);
    return go;
}
}  // namespace

Character_Controller& GameScene::Build_Runner(engine::Scene& s, const std::string& name, Type_Character type,
                                              glm::vec3 position) {
    engine::Scene::BuildScope scope(s);
    engine::GameObject& root = s.create(name);
    root.set_tag("Player");
    root.transform().set_position(position);

    auto& mover = root.add_component<engine::CharacterMover>();
    mover.radius = 0.35f;
    mover.height = 1.7f;
    mover.center = glm::vec3(0.0f, 0.9f, 0.0f);

    // The skin copy comes under the model holder on the runner's first frame.
    engine::GameObject& model = child(s, root, "Model");
    engine::GameObject& feet = child(s, root, "Ground_Check");
    feet.transform().set_local_position(glm::vec3(0.0f, 0.0f, 0.0f));

    auto& body = root.add_component<Character_Controller>();
    body.m_Type_Character = type;
    body.characterController = &mover;
    body.m_Model = &model.transform();
    body.m_Ground_Check = &feet.transform();
    root.add_component<Character_Collision>().m_Character_Controller = &body;
    auto& animation = root.add_component<Character_Animation>();
    animation.m_Type_Character = type;
    animation.m_Controller = &body;
    body.m_Character_Animation = &animation;

    if (type == Type_Character::Player) {
        body.m_Player_Input_Manager = &root.add_component<Player_Input_Manager>();
        root.add_component<Player_Controller>().m_Character_Controller = &body;
    } else {
        auto& brain = root.add_component<AI_Controller>();
        brain.m_Character_Controller = &body;
        body.m_AI_Controller = &brain;
    }
    return body;
}

void GameScene::Build_Overlays(Global_Canvas_Manager& overlays) {
    using engine::ui::RectSpec;
    using engine::ui::UiBuilder;
    engine::GameObject& root = overlays.game_object();
    const glm::vec4 white{1.0f}, backdrop{0.05f, 0.07f, 0.16f, 0.92f};
    engine::Ref<Global_Canvas_Manager> ref(&overlays);

    engine::GameObject& loading = UiBuilder::panel(root, "UI_Loading_InGame", RectSpec::fill());
    UiBuilder::image(loading, "Backdrop", RectSpec::fill(), backdrop, "");
    UiBuilder::text(loading, "Txt_Load", RectSpec::at({0.5f, 0.5f}, {0, 0}, {900, 120}), "Loading...", 80.0f, white);
    loading.set_active(false);
    overlays.m_UI_Loading_InGame = &loading;

    engine::GameObject& offline = UiBuilder::panel(root, "UI_No_Connection", RectSpec::fill());
    UiBuilder::image(offline, "Backdrop", RectSpec::fill(), backdrop, "");
    UiBuilder::text(offline, "Txt_Offline", RectSpec::at({0.5f, 0.58f}, {0, 0}, {900, 200}), "No connection", 80.0f, white);
    UiBuilder::button(offline, "Btn_Cancel_No_Connection", RectSpec::at({0.5f, 0.4f}, {0, 0}, {400, 160}), "OK", [ref] {
        if (ref) ref->_Btn_No_Connection_Cancel_OnClick();
    });
    offline.set_active(false);
    overlays.m_UI_No_Connection = &offline;

    overlays.m_UI_Time_Break = &UiBuilder::panel(root, "UI_Time_Break", RectSpec::fill());
    overlays.m_UI_Time_Break->set_active(false);
    overlays.m_UI_Loading_Inter = &UiBuilder::panel(root, "UI_Loading_Inter", RectSpec::fill());
    overlays.m_UI_Loading_Inter->set_active(false);
}

void GameScene::Build_Gameplay_Canvas(engine::Scene& s, Handles& h) {
    using engine::ui::RectSpec;
    using engine::ui::UiBuilder;
    const glm::vec4 white{1.0f}, dark{0.1f, 0.12f, 0.2f, 0.85f}, accent{1.0f, 0.75f, 0.2f, 1.0f};
    engine::Ref<Character_Controller> player(h.player);
    engine::Ref<Game_Controller> game(h.game);

    engine::GameObject& root = UiBuilder::canvas(s, "Canvas_Gameplay");
    auto& canvas = root.add_component<Canvas_Gameplay>();
    engine::Ref<Canvas_Gameplay> canvas_ref(&canvas);
    h.canvas = &canvas;

    // Home: the race waits behind it until Play.
    engine::GameObject& home = UiBuilder::panel(root, "UI_Home", RectSpec::fill());
    UiBuilder::image(home, "Backdrop", RectSpec::fill(), {0.1f, 0.14f, 0.3f, 0.6f}, "");
    UiBuilder::text(home, "Title", RectSpec::at({0.5f, 0.7f}, {0, 0}, {900, 160}), "Obstacle Rush", 110.0f, white);
    UiBuilder::button(home, "Btn_Play", RectSpec::at({0.5f, 0.35f}, {0, 0}, {520, 180}), "Play",
                      [canvas_ref, game] {
                          if (!canvas_ref || !game) return;
                          canvas_ref->Close_UI_Home();
                          canvas_ref->Open_UI_Gameplay();
                          game->On_Start_Play_Game();
                      },
                      accent);
    canvas.m_UI_Home = &home;

    // Gameplay: world, progress, jump and skip.
    engine::GameObject& play = UiBuilder::panel(root, "UI_Gameplay", RectSpec::fill());
    canvas.m_Label_World = UiBuilder::text(play, "Txt_World", RectSpec::at({0.5f, 1.0f}, {0, -90}, {700, 90}), "World 1", 64.0f, white)
                               .get_component<engine::ui::Text>();
    canvas.m_Label_Progress = UiBuilder::text(play, "Txt_Progress", RectSpec::at({0.5f, 1.0f}, {0, -170}, {700, 60}), "", 44.0f, white)
                                  .get_component<engine::ui::Text>();
    canvas.m_Slider_Progress = UiBuilder::slider(play, "Progress", RectSpec::at({0.5f, 1.0f}, {0, -230}, {700, 36}), dark, accent)
                                   .get_component<engine::ui::Slider>();
    // The race place, top left: a component with its own label.
    engine::GameObject& place = UiBuilder::text(play, "Txt_Place", RectSpec::at({0.0f, 1.0f}, {200, -110}, {340, 110}), "", 76.0f, accent);
    place.add_component<UI_Race_Place>().m_Txt_Place = place.get_component<engine::ui::Text>();
    UiBuilder::button(play, "Btn_Jump", RectSpec::at({1.0f, 0.0f}, {-220, 260}, {260, 260}), "Jump", [player] {
        if (player) player->Jump();
    });
    canvas.m_Btn_Skip_Level = &UiBuilder::button(play, "Btn_Skip_Level", RectSpec::at({1.0f, 1.0f}, {-170, -120}, {280, 120}), "Skip",
                                                 [canvas_ref] {
                                                     if (canvas_ref) canvas_ref->_Btn_Skip_Level_OnClick();
                                                 },
                                                 accent);
    play.set_active(false);
    canvas.m_UI_Gameplay = &play;

    // The joystick and its idle picture stand beside the screens.
    engine::GameObject& stick = UiBuilder::joystick(root, "Joystick", RectSpec::at({0.0f, 0.0f}, {300, 350}, {560, 640}), 150.0f,
                                                    glm::vec2(280.0f, 300.0f));
    if (auto* joystick = stick.get_component<engine::ui::Joystick>()) {
        engine::VirtualJoystick& control = joystick->control();
        control.on_move_start = [player] {
            if (player) player->On_Move_Start();
        };
        control.on_move = [player](glm::vec2 v) {
            if (player) player->On_Move(v);
        };
        control.on_move_end = [player] {
            if (player) player->On_Move_End();
        };
        h.game->m_Joystick_Control = joystick;
    }
    h.game->m_Obj_Joystick = &stick;
    h.game->m_Fake_UI_Joystick = &UiBuilder::image(root, "Fake_Joystick", RectSpec::at({0.0f, 0.0f}, {300, 300}, {260, 260}),
                                                   {1.0f, 1.0f, 1.0f, 0.35f}, "circle");

    // The skip-level dialog of every fourth death.
    engine::GameObject& skip = UiBuilder::panel(root, "UI_Skip_Level", RectSpec::fill());
    auto& dialog = skip.add_component<UI_Skip_Level>();
    engine::Ref<UI_Skip_Level> dialog_ref(&dialog);
    UiBuilder::image(skip, "Backdrop", RectSpec::fill(), {0.0f, 0.0f, 0.0f, 0.55f}, "");
    UiBuilder::text(skip, "Txt_Offer", RectSpec::at({0.5f, 0.6f}, {0, 0}, {900, 200}), "Skip this level?", 80.0f, white);
    UiBuilder::button(skip, "Btn_Yes", RectSpec::at({0.5f, 0.42f}, {-200, 0}, {340, 160}), "Yes", [dialog_ref] {
        if (dialog_ref) dialog_ref->_Btn_Yes_OnClick();
    }, accent);
    UiBuilder::button(skip, "Btn_No", RectSpec::at({0.5f, 0.42f}, {200, 0}, {340, 160}), "No", [dialog_ref] {
        if (dialog_ref) dialog_ref->_Btn_No_OnClick();
    });
    skip.set_active(false);
    canvas.m_UI_Skip_Level = &dialog;
}

GameScene::Handles GameScene::Build(engine::Engine& engine, const Config& config) {
    if (!engine.get<engine::PhysicsWorld>()) engine.add<engine::PhysicsWorld>();
    if (!engine.get<engine::InputSystem>()) engine.add<engine::InputSystem>();
    if (!engine.get<engine::ui::UiSystem>()) engine.add<engine::ui::UiSystem>();
    engine::Scene& s = engine.scene();
    Handles h;

    // Run-long objects first (the root object, saved state and catalogues come before this):
    // the dispatcher, sound and the world holder.
    s.create("Update_Manager").add_component<Update_Manager>();
    s.create("SoundController").add_component<SoundController>();
    {
        engine::GameObject& go = s.create("Map_Manager");
        auto& maps = go.add_component<Map_Manager>();
        // A manager left over from an earlier scene keeps its worlds; this copy goes.
        if (Map_Manager::Instance.get() == &maps) {
            maps.m_All_Prefap_Maps = config.worlds;
            maps.m_Max_Level_In_Maps = config.max_levels;
        }
        h.maps = Map_Manager::Instance.get();
    }
    {
        // The overlays draw above the gameplay screens.
        engine::GameObject& go = engine::ui::UiBuilder::canvas(s, "Global_Canvas_Manager", 100);
        auto& overlays = go.add_component<Global_Canvas_Manager>();
        if (Global_Canvas_Manager::Instance.get() == &overlays) Build_Overlays(overlays);
        h.overlays = Global_Canvas_Manager::Instance.get();
    }

    // The scene's managers.
    s.create("Time_Break_Manager").add_component<Time_Break_Manager>();
    // Runners: the player in the default skin, the AI runners in the next ones, with the three
    // personalities in turn (a Normal, a Stupid and a Smart one, then again).
    h.player = &Build_Runner(s, "Player", Type_Character::Player, glm::vec3(0.0f));
    constexpr int kSkins = static_cast<int>(Type_Skin_Character::Total);
    const Type_AI personalities[] = {Type_AI::Normal, Type_AI::Stupid, Type_AI::Smart};
    for (int i = 0; i < config.ai_count; ++i) {
        Character_Controller& ai = Build_Runner(s, "AI_" + std::to_string(i + 1), Type_Character::AI, glm::vec3(0.0f));
        ai.m_Type_Skin_Character = static_cast<Type_Skin_Character>((i + 1) % kSkins);
        ai.Get_AI_Controller()->m_Type_AI = personalities[i % 3];
        h.ais.push_back(ai.Get_AI_Controller());
    }

    // The follow camera.
    {
        engine::GameObject& go = s.create("Main_Camera");
        auto& rig = go.add_component<engine::CameraRig>();
        rig.set_follow(&h.player->transform());
        auto& cam = go.add_component<Camera_Controller>();
        cam.m_VirtualCamera = &rig;
        h.camera = &cam;
    }

    // The race controller last, so that everything it links to exists.
    engine::GameObject& gc = s.create("Game_Controller");
    auto& game = gc.add_component<Game_Controller>();
    game.m_Player = h.player;
    for (AI_Controller* ai : h.ais) game.m_All_AIs.emplace_back(ai);
    game.m_Cam_Emoji = &s.find("Main_Camera")->transform();
    h.game = &game;

    Build_Gameplay_Canvas(s, h);
    return h;
}

}  // namespace app
