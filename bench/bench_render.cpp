// CPU side of a frame: gathering a world's renderers into instanced batches, the camera's check
// for what hides its target, and stepping the particles of the game's effects. Ratios side by
// side: culled against not culled, the occlusion check against the gathering.
#include <benchmark/benchmark.h>

#include <glm/gtc/matrix_transform.hpp>
#include <string>

#include "engine/render/CameraOcclusion.h"
#include "engine/render/CameraRig.h"
#include "engine/render/DrawList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/template/JsonTemplate.h"
#include "game/content/Content_Registration.h"

using namespace engine;

namespace {

// A course 300 units long: floors, posts and decorations, as many renderers as a big world.
struct World {
    Engine engine;
    glm::mat4 view_projection{1.0f}, shadow{1.0f};
    DrawList::DetailView detail;
    explicit World(int renderers) {
        const MeshKind kinds[] = {MeshKind::Box, MeshKind::Sphere, MeshKind::Cylinder, MeshKind::Capsule};
        auto mats = {Material::create("A", {1, 0, 0, 1}), Material::create("B", {0, 1, 0, 1}), Material::create("C", {0, 0, 1, 1})};
        std::vector<std::shared_ptr<Material>> m(mats);
        for (int i = 0; i < renderers; ++i) {
            GameObject& go = engine.scene().create("R");
            go.transform().set_position({static_cast<float>(i % 7) * 2.0f - 7.0f, static_cast<float>(i % 3), static_cast<float>(i) * 300.0f / renderers});
            go.add_component<MeshRenderer>(kinds[i % 4], m[static_cast<std::size_t>(i % 3)]);
        }
        CameraRig& rig = engine.scene().create("Cam").add_component<CameraRig>();
        rig.transform().set_position({0, 5, -10});
        view_projection = rig.projection_matrix(540.0f / 960.0f) * rig.view_matrix();
        shadow = glm::ortho(-28.0f, 28.0f, -28.0f, 28.0f, 1.0f, 260.0f) *
                 glm::lookAt(glm::vec3(0, 60, -20), glm::vec3(0, 0, 10), glm::vec3(0, 1, 0));
        detail.eye = {0, 5, -10};
        detail.pixels_per_unit_at_1m = 830.0f;
    }
};

void BM_Collect_AllInView(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    DrawList list;
    for (auto _ : state) {
        list.clear();
        list.collect(w.engine.scene());
        list.finish();
        benchmark::DoNotOptimize(list.batches().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Collect_AllInView)->Arg(1000);

void BM_Collect_CulledWithDetail(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    DrawList list;
    for (auto _ : state) {
        list.clear();
        list.collect(w.engine.scene(), &w.view_projection, &w.shadow, &w.detail);
        list.finish();
        benchmark::DoNotOptimize(list.batches().data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Collect_CulledWithDetail)->Arg(1000);

// The follow camera's sight lines to a runner ten units ahead, over the same world, every frame.
void BM_Camera_Occlusion(benchmark::State& state) {
    World w(static_cast<int>(state.range(0)));
    GameObject& target = w.engine.scene().create("Runner");
    target.transform().set_position({0, 0, 10});
    GameObject& cam = *w.engine.scene().find("Cam");
    cam.get_component<CameraRig>()->set_follow(&target.transform());
    CameraOcclusion& occlusion = cam.add_component<CameraOcclusion>();
    for (auto _ : state) {
        occlusion.advance(1.0f / 60.0f);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Camera_Occlusion)->Arg(1000);

void BM_Particles_Fireworks(benchmark::State& state) {
    Engine engine;
    auto t = JsonTemplate::load_file(std::string(OR_CONTENT_DIR) + "/effects/fireworks.json", Content_Registration::Types());
    auto& ps = *engine.scene().instantiate(*t).get_component<ParticleSystem>();  // plays on awake
    for (int i = 0; i < 120; ++i) ps.simulate(1.0f / 60.0f);  // a full sky of sparks
    for (auto _ : state) {
        ps.simulate(1.0f / 60.0f);
        benchmark::DoNotOptimize(ps.particles().data());
    }
    state.counters["particles"] = static_cast<double>(ps.particle_count());
}
BENCHMARK(BM_Particles_Fireworks);

}  // namespace

BENCHMARK_MAIN();
