#pragma once
// A bare world for the runner's own tests: physics, input, the update dispatcher and ground boxes
// on the "Ground" layer, with runners built the way the game scene builds them.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Scene.h"
#include "game/ai/AI_Controller.h"
#include "game/audio/SoundController.h"
#include "game/characters/Character_Collision.h"
#include "game/characters/Character_Controller.h"
#include "game/characters/Player_Input_Manager.h"
#include "game/foundation/Update_Manager.h"

namespace runner_test {

constexpr float kFrame = 1.0f / 60.0f;

// Records what reached the sound controller.
class Recording_Sound : public SoundController {
public:
    std::vector<Type_Sound> sounds;
    int vibrations = 0;
    void Play_Sound(Type_Sound type) override { sounds.push_back(type); }
    void Play_Vibrate() override { ++vibrations; }
};

struct World {
    engine::Engine engine;
    engine::PhysicsWorld& physics = engine.add<engine::PhysicsWorld>();
    engine::InputSystem& input = engine.add<engine::InputSystem>();

    World() { scene().create("Update_Manager").add_component<Update_Manager>(); }

    engine::Scene& scene() { return engine.scene(); }

    // A solid box spanning [lo, hi] on the ground layer.
    engine::GameObject& ground(const std::string& name, glm::vec3 lo, glm::vec3 hi) {
        engine::GameObject& go = scene().create(name);
        go.set_layer(engine::Layers::ensure("Ground"));
        go.transform().set_position((lo + hi) * 0.5f);
        go.add_component<engine::BoxCollider>().size = hi - lo;
        return go;
    }

    // A runner with its feet at pos: mover, tagged collider, ground check at the feet, model holder.
    Character_Controller& runner(const std::string& name, glm::vec3 pos, Type_Character type) {
        engine::Scene::BuildScope scope(scene());
        engine::GameObject& root = scene().create(name);
        root.transform().set_position(pos);
        auto& mover = root.add_component<engine::CharacterMover>();
        mover.radius = 0.4f;
        mover.height = 1.8f;
        mover.center = glm::vec3(0.0f, 0.9f, 0.0f);
        engine::GameObject& body = scene().create("Body", &root.transform());
        body.set_tag("Player");
        auto& tagged = body.add_component<engine::BoxCollider>();
        tagged.is_trigger = true;
        tagged.size = glm::vec3(0.8f, 1.8f, 0.8f);
        tagged.center = glm::vec3(0.0f, 0.9f, 0.0f);
        engine::GameObject& feet = scene().create("Ground_Check", &root.transform());
        engine::GameObject& model = scene().create("Model", &root.transform());

        auto& cc = root.add_component<Character_Controller>();
        cc.m_Type_Character = type;
        cc.characterController = &mover;
        cc.m_Ground_Check = &feet.transform();
        cc.m_Model = &model.transform();
        body.add_component<Character_Collision>().m_Character_Controller = &cc;
        if (type == Type_Character::Player) {
            cc.m_Player_Input_Manager = &root.add_component<Player_Input_Manager>();
        } else {
            auto& ai = root.add_component<AI_Controller>();
            ai.m_Character_Controller = &cc;
            cc.m_AI_Controller = &ai;
        }
        return cc;
    }

    Character_Controller& player(glm::vec3 pos = glm::vec3(0.0f)) { return runner("Player", pos, Type_Character::Player); }
    Character_Controller& ai(glm::vec3 pos, const std::string& name = "AI") { return runner(name, pos, Type_Character::AI); }

    void frames(int n) { engine.run_frames(n, kFrame); }
    void seconds(float s) { engine.run_seconds(s, kFrame); }

    // Steps until pred holds or max frames pass; returns the frames stepped.
    template <class Pred>
    int frames_until(Pred pred, int max = 600) {
        int n = 0;
        while (!pred() && n < max) {
            engine.step(kFrame);
            ++n;
        }
        return n;
    }
};

// A flat floor of 40 x 40 whose top is y = 0.
inline void flat_floor(World& w) { w.ground("Floor", {-20.0f, -1.0f, -20.0f}, {20.0f, 0.0f, 20.0f}); }

}  // namespace runner_test
