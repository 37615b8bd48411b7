// Cost of the runner body per frame: eight runners stepped by the update dispatcher (ground test,
// vertical and planar moves, turning, platform rules) against the same eight capsules moved by
// the bare physics calls the body makes (one sphere test and two mover moves), in one run.
#include <benchmark/benchmark.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Layers.h"
#include "game/ai/AI_Controller.h"
#include "game/characters/Character_Controller.h"
#include "game/foundation/Update_Manager.h"

namespace {
// Both benchmarks share this count and time step, which is what makes their runner_frames/s
// comparable.
constexpr int kRunners = 8;
constexpr float kDt = 1.0f / 60.0f;

// Steering on a circle keeps every runner on the floor however long the run.
glm::vec2 Circle_Input(int i) {
    // The angle grows by one radian per second of engine time and starts i radians apart. The
    // input has length 1, so at 4 units per second the path is a circle of radius 4.
    const float a = static_cast<float>(engine::Time::time()) + static_cast<float>(i);
    return {std::sin(a), std::cos(a)};
}

// What the body asks of the physics each frame, without the body.
class Bare_Mover : public engine::Component {
public:
    int index = 0;
    float vy = 0.0f;
    // Must be set before the first frame, since update() uses it without a check.
    engine::CharacterMover* mover = nullptr;

protected:
    void update() override {
        auto* physics = engine::PhysicsWorld::current();
        // The mask has just the Ground layer's bit, so the test looks for the floor alone. Its
        // result is unused here, and DoNotOptimize keeps the call from being dropped.
        benchmark::DoNotOptimize(physics->check_sphere(transform().position(), 0.1f, 1u << engine::Layers::ensure("Ground")));
        // Speed falls by about 0.167 a frame and reaches the clamp on the 56th. It is not reset on
        // landing, so from then on each frame pushes about 0.153 down into the floor, and the
        // vertical move has a contact to resolve.
        vy = std::max(vy - 10.0f * kDt, -9.18f);
        mover->move({0.0f, vy * kDt, 0.0f});
        const glm::vec2 in = Circle_Input(index);
        mover->move(glm::vec3(in.x, 0.0f, in.y) * 4.0f * kDt);
    }
};

// The top lies at y 0, where the runners are placed. The layer matters as much as the box: the
// masked ground test in Bare_Mover would miss a floor on another one.
void Floor(engine::Engine& e) {
    engine::GameObject& go = e.scene().create("Floor");
    go.set_layer(engine::Layers::ensure("Ground"));
    go.transform().set_position({0.0f, -0.5f, 0.0f});
    go.add_component<engine::BoxCollider>().size = {200.0f, 1.0f, 200.0f};
}

// With the centre at 0.9 and half the height 0.85, the capsule's bottom sits 0.05 above the
// object's origin.
engine::CharacterMover& Capsule(engine::GameObject& go) {
    auto& m = go.add_component<engine::CharacterMover>();
    m.radius = 0.35f;
    m.height = 1.7f;
    m.center = {0.0f, 0.9f, 0.0f};
    return m;
}

void BM_Runner_Bodies(benchmark::State& state) {
    engine::Log::set_enabled(false);
    engine::Engine e;
    e.add<engine::PhysicsWorld>();
    e.add<engine::InputSystem>();
    e.scene().create("Update_Manager").add_component<Update_Manager>();
    Floor(e);
    std::vector<Character_Controller*> bodies;
    for (int i = 0; i < kRunners; ++i) {
        engine::GameObject& go = e.scene().create("AI_" + std::to_string(i));
        // Starts are 12 apart, from x -42 to 42, well inside the floor's edges at -100 and 100.
        go.transform().set_position({static_cast<float>(i) * 12.0f - 42.0f, 0.0f, 0.0f});
        auto& mover = Capsule(go);
        engine::GameObject& feet = e.scene().create("Ground_Check", &go.transform());
        auto& body = go.add_component<Character_Controller>();
        // The body and its brain point at each other, and all links are made before the first
        // frame runs.
        body.m_Type_Character = Type_Character::AI;
        body.characterController = &mover;
        body.m_Ground_Check = &feet.transform();
        auto& brain = go.add_component<AI_Controller>();
        brain.m_Character_Controller = &body;
        body.m_AI_Controller = &brain;
        bodies.push_back(&body);
    }
    e.run_frames(10, kDt);
    for (auto* b : bodies) b->On_Move_Start();
    for (auto _ : state) {
        // Input is handed over before the step so that this frame's update can use it. This small
        // loop is part of the timed work.
        for (int i = 0; i < kRunners; ++i) bodies[static_cast<std::size_t>(i)]->Set_On_Move(Circle_Input(i));
        e.step(kDt);
    }
    // Iterations times runners, divided by the elapsed time: 1000 frames in 0.1 s give 80000 per
    // second.
    state.counters["runner_frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRunners, benchmark::Counter::kIsRate);
}

void BM_Bare_Movers(benchmark::State& state) {
    engine::Log::set_enabled(false);
    engine::Engine e;
    e.add<engine::PhysicsWorld>();
    Floor(e);
    for (int i = 0; i < kRunners; ++i) {
        engine::GameObject& go = e.scene().create("Mover_" + std::to_string(i));
        go.transform().set_position({static_cast<float>(i) * 12.0f - 42.0f, 0.0f, 0.0f});
        auto& bare = go.add_component<Bare_Mover>();
        bare.index = i;
        // Same capsule and start positions as the full bodies, so the gap between the two rates is
        // what the body, brain and dispatcher add.
        bare.mover = &Capsule(go);
    }
    e.run_frames(10, kDt);
    for (auto _ : state) e.step(kDt);
    state.counters["runner_frames/s"] = benchmark::Counter(static_cast<double>(state.iterations()) * kRunners, benchmark::Counter::kIsRate);
}
}  // namespace

BENCHMARK(BM_Runner_Bodies)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Bare_Movers)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
