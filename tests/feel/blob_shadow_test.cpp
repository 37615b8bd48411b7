// The contact shadow under every runner: on the ground under its feet, smaller and fainter as it
// rises, gone over a deep drop and while the runner is hidden.
#include "engine/render/BlobShadow.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "support/Race_Fixture.h"

namespace race_test {
namespace {

TEST_F(Race, EveryRunnerCastsABlobShadowThatReadsItsHeight) {
    Build(2);
    h.game->On_Start_Play_Game();
    Seconds(0.5f);
    int blobs = 0;
    for (engine::BlobShadow* b : engine.scene().find_objects_of_type<engine::BlobShadow>()) {
        ++blobs;
        EXPECT_GT(b->game_object().get_component<engine::SpriteRenderer>()->color.a, 0.0f);
    }
    EXPECT_EQ(blobs, 3) << "the player and both AI runners";

    engine::Transform* holder = h.player->transform().find("Blob_Shadow");
    ASSERT_NE(holder, nullptr);
    engine::GameObject* go = &holder->game_object();
    auto* sprite = go->get_component<engine::SpriteRenderer>();
    auto place = [&](glm::vec3 p) {
        h.player->Set_Active_CharacterController(false);  // held in place, out of the mover's way
        h.player->transform().set_position(p);
        Step(2);
    };
    place({0.0f, 0.0f, 20.0f});
    const float ground_size = sprite->size.x, ground_alpha = sprite->color.a;
    EXPECT_NEAR(go->transform().position().y, 0.02f, 0.01f) << "just above the floor";
    EXPECT_NEAR(go->transform().position().z, 20.0f, 1e-3f);

    place({0.0f, 1.8f, 20.0f});  // the top of a jump
    EXPECT_NEAR(go->transform().position().y, 0.02f, 0.01f) << "still on the floor";
    EXPECT_LT(sprite->size.x, ground_size);
    EXPECT_LT(sprite->color.a, ground_alpha);
    EXPECT_GT(sprite->color.a, 0.0f);

    place({0.0f, 0.0f, (test_course::kGapStart + test_course::kGapEnd) * 0.5f});  // over the gap
    EXPECT_EQ(sprite->color.a, 0.0f) << "no floor within reach: no shadow";

    place({0.0f, 0.0f, 20.0f});
    h.player->Get_Trans_Model()->game_object().set_active(false);  // as at a death
    Step();
    EXPECT_EQ(sprite->color.a, 0.0f) << "a hidden runner casts nothing";
}

}  // namespace
}  // namespace race_test
