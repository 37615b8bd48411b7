#pragma once
// A bare world for the hazards: physics, input, the update dispatcher, ground boxes on the
// "Ground" layer and runners built the way the game scene builds them.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "app/GameScene.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "engine/scene/template/TemplateLibrary.h"
#include "game/ai/AI_Controller.h"
#include "game/characters/Character_Controller.h"
#include "game/characters/Type_Character.h"
#include "game/content/Content_Registration.h"
#include "game/foundation/Update_Manager.h"

namespace level_test {

struct Hazard_World {
    engine::Engine engine;
    engine::PhysicsWorld& physics = engine.add<engine::PhysicsWorld>();
    engine::InputSystem& input = engine.add<engine::InputSystem>();

    Hazard_World() { scene().create("Update_Manager").add_component<Update_Manager>(); }

    engine::Scene& scene() { return engine.scene(); }

    // The game's templates under content/, as the engine's library (links and catalogues use it).
    engine::TemplateLibrary& use_content() {
        if (!engine.templates()) engine.set_templates(Content_Registration::Make_Library(OR_CONTENT_DIR));
        return *engine.templates();
    }

    // A solid box spanning [lo, hi] on the ground layer, under parent when given.
    engine::GameObject& ground(const std::string& name, glm::vec3 lo, glm::vec3 hi, engine::Transform* parent = nullptr) {
        engine::GameObject& go = scene().create(name, parent);
        go.set_layer(engine::Layers::ensure("Ground"));
        go.transform().set_position((lo + hi) * 0.5f);
        go.add_component<engine::BoxCollider>().size = hi - lo;
        return go;
    }

    engine::BoxCollider& trigger(engine::GameObject& go, glm::vec3 size, glm::vec3 center = glm::vec3(0.0f)) {
        auto& box = go.add_component<engine::BoxCollider>();
        box.is_trigger = true;
        box.size = size;
        box.center = center;
        return box;
    }

    Character_Controller& player(glm::vec3 feet) {
        return app::GameScene::Build_Runner(scene(), "Player", Type_Character::Player, feet);
    }
    Character_Controller& ai(glm::vec3 feet, const std::string& name = "AI") {
        return app::GameScene::Build_Runner(scene(), name, Type_Character::AI, feet);
    }
    static engine::CharacterMover& mover(Character_Controller& runner) { return *runner.characterController; }

    void frames(int n) { engine.run_frames(n, 1.0f / 60.0f); }
    void seconds(float s) { engine.run_seconds(s, 1.0f / 60.0f); }
    template <class Pred>
    int frames_until(Pred pred, int max = 600) {
        int n = 0;
        while (!pred() && n < max) {
            engine.step(1.0f / 60.0f);
            ++n;
        }
        return n;
    }
};

}  // namespace level_test
