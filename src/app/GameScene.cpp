#include "app/GameScene.h"

#include "app/SoundObjects.h"
#include "app/screens/Gameplay_Screens.h"
#include "app/screens/Overlay_Screens.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/CameraOcclusion.h"
#include "engine/render/CameraRig.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiSystem.h"
#include "game/ads/AdManager.h"
#include "game/ads/Check_Load_Banner.h"
#include "game/ads/RateAppController.h"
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
#include "game/services/HandleFireBase.h"
#include "game/ui/Canvas_Gameplay.h"
#include "game/ui/Global_Canvas_Manager.h"
#include "game/ui/UI_Home.h"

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
    // A soft spot on the ground under the model: how high a jump is, and where it lands.
    auto& blob = child(s, root, "Blob_Shadow").add_component<engine::BlobShadow>();
    blob.caster = &model.transform();
    blob.ground_mask = 1u << engine::Layers::ensure("Ground");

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

GameScene::Handles GameScene::Build(engine::Engine& engine, const Config& config) {
    if (!engine.get<engine::PhysicsWorld>()) engine.add<engine::PhysicsWorld>();
    if (!engine.get<engine::InputSystem>()) engine.add<engine::InputSystem>();
    if (!engine.get<engine::ui::UiSystem>()) engine.add<engine::ui::UiSystem>();
    engine::Scene& s = engine.scene();
    Handles h;

    // Run-long objects first (the root object, saved state and catalogues come before this):
    // the dispatcher, sound and the world holder.
    s.create("Update_Manager").add_component<Update_Manager>();
    add_sound_objects(s);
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
        // The advertising scheduler and the analytics object live for the whole run.
        engine::GameObject& go = s.create("AdManager");
        auto& ads = go.add_component<AdManager>();
        if (AdManager::Instance.get() == &ads) {
            if (!config.ads_settings_file.empty()) ads.Load_Settings(config.ads_settings_file);
            ads.m_Config_Url = config.ads_config_url;
        }
        h.ads = AdManager::Instance.get();
        s.create("HandleFireBase").add_component<HandleFireBase>();
    }
    {
        // The overlays draw above the gameplay screens.
        engine::GameObject& go = engine::ui::UiBuilder::canvas(s, "Global_Canvas_Manager", 100);
        auto& overlays = go.add_component<Global_Canvas_Manager>();
        if (Global_Canvas_Manager::Instance.get() == &overlays) {
            Overlay_Screens::Build(overlays, config.start_loading);
            if (h.ads) Overlay_Screens::Build_Loading_Ads(overlays, *h.ads);
        }
        h.overlays = Global_Canvas_Manager::Instance.get();
    }

    // The scene's managers.
    s.create("Time_Break_Manager").add_component<Time_Break_Manager>();
    s.create("RateAppController").add_component<RateAppController>();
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
        // Gates, hazards and other runners between the camera and the runner fade while they
        // hide it; the course's floors stay solid (a runner below them has fallen off).
        go.add_component<engine::CameraOcclusion>().ignore_layers = 1u << engine::Layers::ensure("Ground");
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

    Gameplay_Screens::Build(s, h);
    if (UI_Home* home = h.canvas ? h.canvas->Get_UI_Home() : nullptr) {
        home->m_Is_Play_At_Once = config.play_at_once;
        // The home screen pushes the banner on screen once it is up.
        home->game_object().add_component<Check_Load_Banner>();
    }
    return h;
}

}  // namespace app
