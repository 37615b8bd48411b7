// Frame cost of the hazards: the same stretch of course with four runners, bare and with each
// hazard template on it, stepped side by side in one run.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/GameScene.h"
#include "engine/core/Log.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/Layers.h"
#include "engine/scene/template/TemplateLibrary.h"
#include "game/content/Content_Registration.h"
#include "game/foundation/Update_Manager.h"

namespace {

// The benchmark's range argument is an index into this table, so the range registered below has to
// stay 0 to 7 for these eight entries. The empty name at index 0 puts no hazard on the course and
// gives the baseline.
const char* const kKinds[] = {"", "laser_arm", "turning_platform", "shuttle", "lift", "pendulum", "ball_spawner", "bridge"};

void BM_Frame(benchmark::State& state) {
    const std::string kind = kKinds[state.range(0)];
    state.SetLabel(kind.empty() ? "bare course" : kind);
    engine::Log::set_enabled(false);
    {
        engine::Engine e;
        e.set_templates(Content_Registration::Make_Library(OR_CONTENT_DIR));
        engine::TemplateLibrary& library = *e.templates();
        e.add<engine::PhysicsWorld>();
        e.add<engine::InputSystem>();
        engine::Scene& s = e.scene();
        s.create("Update_Manager").add_component<Update_Manager>();
        // Each box is 20 long and centred 10 past z0, so the floors cover z -30..-10 and 10..30
        // with their tops at y 0. The 20 units between them are left open for the template.
        for (float z0 : {-30.0f, 10.0f}) {  // floor before and after the hazard's stretch
            engine::GameObject& g = s.create("Floor");
            g.set_layer(engine::Layers::ensure("Ground"));
            g.transform().set_position({0.0f, -0.5f, z0 + 10.0f});
            g.add_component<engine::BoxCollider>().size = {10.0f, 1.0f, 20.0f};
        }
        if (!kind.empty())
            if (auto t = library.get("hazards/" + kind)) s.instantiate(*t, nullptr);
        // All four runners start over the first floor, 0.05 above its top: the player at z -12,
        // the AI ones behind it at z -15 and x -3, 0 and 3.
        app::GameScene::Build_Runner(s, "Player", Type_Character::Player, {0.0f, 0.05f, -12.0f});
        for (int i = 0; i < 3; ++i)
            app::GameScene::Build_Runner(s, "AI", Type_Character::AI, {-3.0f + 3.0f * static_cast<float>(i), 0.05f, -15.0f});
        // One simulated second runs untimed, so the first frames' set-up stays out of the figures.
        // The timed loop then carries on with the same scene.
        e.run_frames(60);
        for (auto _ : state) e.step(1.0f / 60.0f);
    }
}
BENCHMARK(BM_Frame)->DenseRange(0, 7)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
