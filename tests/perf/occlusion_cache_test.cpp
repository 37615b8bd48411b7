// The camera's occlusion check keeps each mesh's bounds until its transform moves. What that
// could break: a mesh that moves (itself or carried by a parent), grows, changes shape, appears,
// goes, or is switched off between two frames must be judged as if nothing had been kept. A fresh
// check on the same camera, which keeps nothing yet, is the reference every frame.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/render/CameraOcclusion.h"
#include "engine/render/CameraRig.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Engine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60;

struct OcclusionFixture : ::testing::Test {
    Engine engine;
    Scene& scene = engine.scene();
    GameObject& runner = scene.create("Runner");
    GameObject& camera = scene.create("Camera");
    CameraOcclusion* occlusion = nullptr;

    OcclusionFixture() {
        camera.transform().set_position({0.0f, 5.0f, -10.0f});
        rig_on(camera);
        occlusion = &camera.add_component<CameraOcclusion>();
    }
    void rig_on(GameObject& go) {
        go.add_component<CameraRig>().set_look_at(&runner.transform());
    }
    MeshRenderer& wall(const std::string& name, glm::vec3 at, Transform* parent = nullptr) {
        GameObject& go = scene.create(name, parent);
        go.transform().set_position(at);
        go.transform().set_local_scale({3.0f, 1.0f, 0.4f});
        return go.add_component<MeshRenderer>(MeshKind::Box);
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) engine.step(kFrame);
    }
    // What a check that keeps nothing says about each mesh, from where the camera is now. Every
    // world matrix is worked out first, so it measures each mesh exactly.
    std::vector<bool> reference(const std::vector<MeshRenderer*>& meshes) {
        for (MeshRenderer* m : meshes) m->transform().local_to_world();
        GameObject& eye = scene.create("Reference camera");
        eye.transform().set_position(camera.transform().position());
        rig_on(eye);
        auto& fresh = eye.add_component<CameraOcclusion>();
        fresh.advance(0.0f);
        std::vector<bool> out;
        for (MeshRenderer* m : meshes) out.push_back(fresh.is_occluding(*m));
        eye.set_active(false);  // gives the fades back; the kept check sets them again next frame
        scene.destroy(&eye);
        return out;
    }
};

// Between two frames one thing happens to a wall that stands clear of the sight lines (or in
// them); after it the kept check must see it as it now is and fade it, or bring it back.
TEST_F(OcclusionFixture, AChangeBetweenFramesFadesOrRestoresTheWall) {
    const glm::vec3 clear{8.0f, 2.5f, -5.0f}, between{0.0f, 2.5f, -5.0f};
    struct Case {
        const char* change;
        glm::vec3 start;
        std::function<void(MeshRenderer&, GameObject& carrier)> apply;
        bool fades;
    };
    const std::vector<Case> cases = {
        {"moved into the sight line", clear, [&](MeshRenderer& m, GameObject&) { m.transform().set_position(between); }, true},
        {"carried in by its parent", clear, [&](MeshRenderer&, GameObject& c) { c.transform().translate(between - clear); }, true},
        {"grown across the line", {3.0f, 2.5f, -5.0f},
         [](MeshRenderer& m, GameObject&) { m.transform().set_local_scale({8.0f, 1.0f, 0.4f}); }, true},
        {"moved out of the line", between, [&](MeshRenderer& m, GameObject&) { m.transform().set_position(clear); }, false},
        {"switched off", between, [](MeshRenderer& m, GameObject&) { m.set_enabled(false); }, false},
        {"its object deactivated", between, [](MeshRenderer& m, GameObject&) { m.game_object().set_active(false); }, false},
        {"its parent deactivated", between, [](MeshRenderer&, GameObject& c) { c.set_active(false); }, false},
        // Its carrier grows to four times its size where the wall stood, and the wall moves
        // in along it in the carrier's units.
        {"moved in along a large carrier", clear,
         [&](MeshRenderer& m, GameObject& c) {
             c.transform().set_position(clear);
             c.transform().set_local_scale(glm::vec3(4.0f));
             c.transform().position();  // its world matrix known, the wall's not
             m.transform().set_local_position((between - clear) / 4.0f);
             m.transform().set_local_scale({0.75f, 0.25f, 0.1f});
         },
         true},
    };
    for (const Case& c : cases) {
        GameObject& carrier = scene.create(std::string("Carrier ") + c.change);
        MeshRenderer& m = wall(c.change, c.start, &carrier.transform());
        frames(30);
        const bool was = occlusion->is_occluding(m);
        ASSERT_EQ(was, !c.fades) << c.change << ": the wall starts where it should";
        c.apply(m, carrier);
        frames(30);
        EXPECT_EQ(occlusion->is_occluding(m), c.fades) << c.change;
        EXPECT_NEAR(m.fade(), c.fades ? occlusion->faded_opacity : 1.0f, 1e-4f) << c.change;
        scene.destroy(&carrier);
        frames(1);
    }
}

// Takes a component away after every late update of its frame (the occlusion check's
// included), so it is freed before the next check.
struct Remover : Component {
    Component* victim = nullptr;
    void late_update() override {
        if (victim) scene().destroy(victim);
        victim = nullptr;
    }
};

TEST_F(OcclusionFixture, AWallMadeInTheSightLineFadesEvenAtTheAddressOfOneJustGone) {
    MeshRenderer* first = &wall("First", {8.0f, 2.5f, -5.0f});
    auto& remover = scene.create("Remover").add_component<Remover>();
    frames(5);
    remover.victim = first;
    frames(1);
    // The next renderer made usually takes the memory of the one just freed.
    GameObject& go = scene.create("Second");
    go.transform().set_position({0.0f, 2.5f, -5.0f});
    go.transform().set_local_scale({3.0f, 1.0f, 0.4f});
    MeshRenderer& second = go.add_component<MeshRenderer>(MeshKind::Box);
    if (&second != first) std::printf("note: the new renderer did not take the old one's memory\n");
    frames(30);
    EXPECT_TRUE(occlusion->is_occluding(second));
    EXPECT_NEAR(second.fade(), occlusion->faded_opacity, 1e-4f);
}

// Many walls, some carried by a moving, growing platform or by a turning, scaled arm on it,
// changed at random between frames; the target walks, so the sight lines move too.
TEST_F(OcclusionFixture, KeptBoundsAgreeWithAFreshCheckThroughRandomChanges) {
    std::mt19937 rng(7);
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    auto somewhere = [&] { return glm::vec3(uniform(-5.0f, 5.0f), uniform(-1.0f, 7.0f), uniform(-14.0f, 4.0f)); };
    GameObject& platform = scene.create("Platform");
    GameObject& arm = scene.create("Arm", &platform.transform());
    arm.transform().set_local_position({1.0f, 0.5f, -2.0f});
    arm.transform().set_local_scale({0.7f, 1.3f, 0.9f});
    std::vector<MeshRenderer*> meshes;
    int made = 0;
    // Carried walls sit near their carrier, as a hazard's parts do: a loose bound would show.
    auto make = [&] {
        Transform* parent = made % 3 == 0 ? &platform.transform() : made % 3 == 1 ? &arm.transform() : nullptr;
        MeshRenderer& m = wall("Wall " + std::to_string(made++), somewhere(), parent);
        if (parent) m.transform().set_local_position({uniform(-2.0f, 2.0f), uniform(-1.0f, 1.0f), uniform(-2.0f, 2.0f)});
        meshes.push_back(&m);
    };
    for (int i = 0; i < 16; ++i) make();
    const MeshKind kinds[] = {MeshKind::Box, MeshKind::Sphere, MeshKind::Capsule, MeshKind::Cylinder};
    bool saw_an_occluder = false;
    for (int frame = 0; frame < 1500; ++frame) {
        for (int n = 0; n < 3; ++n) {
            MeshRenderer& m = *meshes[rng() % meshes.size()];
            switch (rng() % 11) {
                case 0: m.transform().set_position(somewhere()); break;
                case 1: platform.transform().set_position(somewhere()); break;
                case 9: platform.transform().set_local_scale(glm::vec3(uniform(0.6f, 1.6f))); break;
                case 10: arm.transform().set_local_euler_angles({uniform(0.0f, 360.0f), uniform(0.0f, 360.0f), 0.0f}); break;
                case 2: m.transform().set_local_scale({uniform(0.2f, 6.0f), uniform(0.2f, 3.0f), uniform(0.2f, 2.0f)}); break;
                case 3: m.set_mesh(kinds[rng() % 4]); break;
                case 4: m.set_enabled(!m.enabled()); break;
                case 5: m.game_object().set_active(!m.game_object().active_self()); break;
                case 6: {
                    std::erase(meshes, &m);
                    scene.destroy(&m.game_object());
                    make();
                    break;
                }
                case 7: make(); break;
                case 8: runner.transform().set_position({uniform(-1.0f, 1.0f), 0.0f, uniform(-1.0f, 1.0f)}); break;
            }
        }
        // As the game's own reads do, some carriers' world matrices are known before the check.
        if (rng() % 2) arm.transform().position();
        if (rng() % 2) platform.transform().position();
        frames(1);
        const std::vector<bool> expected = reference(meshes);
        for (std::size_t i = 0; i < meshes.size(); ++i) {
            EXPECT_EQ(occlusion->is_occluding(*meshes[i]), expected[i]) << meshes[i]->game_object().name() << " frame " << frame;
            saw_an_occluder = saw_an_occluder || expected[i];
        }
    }
    EXPECT_TRUE(saw_an_occluder) << "the walls never came between: the comparison says nothing";
}

}  // namespace
