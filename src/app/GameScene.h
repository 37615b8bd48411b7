#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/Template.h"
#include "game/characters/Type_Character.h"

namespace engine {
class Engine;
class Scene;
}  // namespace engine
class AdManager;
class AI_Controller;
class Camera_Controller;
class Canvas_Gameplay;
class Character_Controller;
class Game_Controller;
class Global_Canvas_Manager;
class Map_Manager;

namespace app {

// Builds the game's scene on top of the foundation objects (root object, saved state,
// catalogues): the update dispatcher, the world holder with the world templates, the scene
// managers, the gameplay screens and overlays, the player's runner, the AI runners and the follow
// camera. The race sets itself up on the first frame.
class GameScene {
public:
    struct Config {
        // One template per world, indexed by world number; levels per world alike.
        std::vector<std::shared_ptr<const engine::Template>> worlds;
        std::vector<int> max_levels;
        int ai_count = 4;
        // The start-up loading screen covers the first seconds (not when a run goes straight
        // to a race).
        bool start_loading = true;
        // Play is pressed on the first frame: the run starts in the race, not at home.
        bool play_at_once = false;
        // The advertising scheduler's unit identifiers (a settings file; none leaves them empty)
        // and the address of its configuration page.
        std::string ads_settings_file;
        std::string ads_config_url;
    };

    // What tests and the app reach directly.
    struct Handles {
        Game_Controller* game = nullptr;
        Character_Controller* player = nullptr;
        std::vector<AI_Controller*> ais;
        Map_Manager* maps = nullptr;
        Canvas_Gameplay* canvas = nullptr;
        Global_Canvas_Manager* overlays = nullptr;
        Camera_Controller* camera = nullptr;
        AdManager* ads = nullptr;
    };

    // Adds the physics and input subsystems when the engine lacks them, then builds the scene.
    static Handles Build(engine::Engine& engine, const Config& config);

    // One runner: tagged capsule mover, body, model holder, feet point and, for the player, the
    // input record; an AI runner also gets its brain.
    static Character_Controller& Build_Runner(engine::Scene& scene, const std::string& name, Type_Character type,
                                              glm::vec3 position);
};

}  // namespace app
