// The follow camera in the real scene: a checkpoint gate's crossbar between the camera and the
// runner fades while it hides the runner and is opaque again after; a runner falling into a pit is
// watched from above, not followed down.
#include "engine/render/CameraOcclusion.h"
#include "engine/render/CameraRig.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "support/Race_Fixture.h"

namespace race_test {
namespace {

class Follow_Camera : public Race {
protected:
    void Build_And_Play() {
        Build(0);
        h.game->On_Start_Play_Game();
        Seconds(0.5f);
    }
    engine::CameraRig& Rig() { return *h.camera->m_VirtualCamera; }
    engine::CameraOcclusion& Occlusion() { return *h.camera->game_object().get_component<engine::CameraOcclusion>(); }
    // Holds the runner at a point and lets the camera settle there.
    void Stand_At(glm::vec3 p, float seconds = 0.6f) {
        for (int i = 0; i < static_cast<int>(seconds / kFrame); ++i) {
            h.player->transform().set_position(p);
            Step();
        }
    }
    // A crossbar over the first gate at the height a camera five units up looks through.
    engine::MeshRenderer& Crossbar() {
        engine::GameObject& bar = engine.scene().create("Crossbar");
        bar.transform().set_position({0.0f, 4.2f, test_course::gate_z(course, 0)});
        bar.transform().set_local_scale({course.width + 1.4f, 0.5f, 0.6f});
        return bar.add_component<engine::MeshRenderer>(engine::MeshKind::Box, engine::Material::create("Gate"));
    }
};

TEST_F(Follow_Camera, AGateCrossbarFadesWhileItHidesTheRunnerAndComesBackAfter) {
    Build_And_Play();
    engine::MeshRenderer& bar = Crossbar();
    const float gate = test_course::gate_z(course, 0);

    Stand_At({0.0f, 0.05f, gate - 6.0f});
    EXPECT_FLOAT_EQ(bar.fade(), 1.0f) << "in front of the gate nothing hides the runner";

    // Eight units past the gate the camera, ten behind and five up, looks through the crossbar.
    Stand_At({0.0f, 0.05f, gate + 8.0f});
    ASSERT_LT(Rig().transform().position().z, gate);
    EXPECT_TRUE(Occlusion().is_occluding(bar));
    EXPECT_NEAR(bar.fade(), Occlusion().faded_opacity, 1e-4f) << "faded while it is in the way";

    // Moving on, the camera passes under it and leaves it behind: it comes back gradually.
    Rig().transform().set_position(Rig().transform().position() + glm::vec3(0.0f, 0.0f, 12.0f));
    Stand_At({0.0f, 0.05f, gate + 20.0f}, 0.1f);
    EXPECT_GT(bar.fade(), Occlusion().faded_opacity);
    EXPECT_LT(bar.fade(), 1.0f);
    Stand_At({0.0f, 0.05f, gate + 20.0f});
    EXPECT_FALSE(Occlusion().is_occluding(bar));
    EXPECT_FLOAT_EQ(bar.fade(), 1.0f) << "once the camera is under it the crossbar is opaque again";
}

TEST_F(Follow_Camera, WhatTheRunnerStandsOnAndTheRunnerItselfNeverFade) {
    Build_And_Play();
    // A plain deck (not on the Ground layer) right under the runner's feet.
    engine::GameObject& deck = engine.scene().create("Deck");
    deck.transform().set_position({0.0f, -0.1f, 20.0f});
    deck.transform().set_local_scale({4.0f, 0.2f, 4.0f});
    deck.add_component<engine::MeshRenderer>(engine::MeshKind::Box);
    Stand_At({0.0f, 0.05f, 20.0f});
    for (engine::MeshRenderer* r : engine.scene().find_objects_of_type<engine::MeshRenderer>())
        EXPECT_FLOAT_EQ(r->fade(), 1.0f) << r->game_object().name();
}

TEST_F(Follow_Camera, AFallIntoAPitIsWatchedFromAboveAndTheCameraComesBackAfterTheRespawn) {
    Build_And_Play();
    Stand_At({0.0f, 0.05f, test_course::kGapEnd + 2.0f});  // on the floor past the gap
    const float eye_on_floor = Rig().transform().position().y;
    // Step back over the gap and drop.
    h.player->transform().set_position({0.0f, 0.05f, (test_course::kGapStart + test_course::kGapEnd) * 0.5f});
    float lowest_eye = eye_on_floor, lowest_runner = 1.0f, steepest = 0.0f;
    ASSERT_TRUE(Until([&] {
        lowest_eye = std::min(lowest_eye, Rig().transform().position().y);
        lowest_runner = std::min(lowest_runner, h.player->transform().position().y);
        steepest = std::min(steepest, Rig().transform().forward().y);
        return h.player->Get_Is_Died();
    }, 4.0f));
    EXPECT_LT(lowest_runner, -3.0f) << "the runner fell well below the course";
    EXPECT_GT(lowest_eye, eye_on_floor - 0.2f) << "the camera held its height";
    EXPECT_LT(steepest, -0.45f) << "and tilted down after the runner";
    // Back at the spawn point the camera is at its usual height over it.
    ASSERT_TRUE(Until([&] { return !h.player->Get_Is_Died() && h.player->Get_Is_Ground(); }, 5.0f));
    Seconds(1.0f);
    EXPECT_NEAR(Rig().transform().position().y - h.player->transform().position().y, 5.0f, 0.3f);
}

}  // namespace
}  // namespace race_test
